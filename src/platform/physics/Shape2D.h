#pragma once
#include "platform/core/Math.h"

namespace ws {

struct Aabb2 {
    Vec2 min, max;
    bool Overlaps(const Aabb2& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// A world-space shape as the overlap tests see it: a circle, or a convex polygon whose points
// live elsewhere (the collider's cache). Touching counts as overlapping.
struct Shape2D {
    bool circle = false;
    Vec2 center;
    float radius = 0;
    const Vec2* points = nullptr;
    int count = 0;
    Aabb2 bounds;
};

namespace shape2d {

// Exact tests, without the bounds check (callers do that first). Polygons are treated as convex;
// a concave outline acts as its hull.
bool Overlap(const Shape2D& a, const Shape2D& b);
bool Contains(const Shape2D& s, Vec2 p);
bool OverlapsCircle(const Shape2D& s, Vec2 c, float r);
Aabb2 BoundsOf(const Vec2* pts, int n);

}  // namespace shape2d
}  // namespace ws
