/*
 * Decides whether circles and convex polygons meet, using squared distances for circles and
 * separating axes for two polygons. Polygon against circle first asks whether the centre lies
 * inside, then measures the nearest edge. Comparisons are inclusive so that touching counts, and
 * outlines with fewer than three points are handled as segments, points or nothing.
 */
#include "platform/physics/Shape2D.h"

#include <algorithm>
#include <limits>

namespace ws::shape2d {
namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Needs at least one point, since the range starts from p[0].
void Project(const Vec2* p, int n, Vec2 axis, float& lo, float& hi) {
    lo = hi = p[0].Dot(axis);
    for (int i = 1; i < n; ++i) {
        float d = p[i].Dot(axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

// True when some edge normal of `a` separates the two point sets.
bool SeparatedByEdgesOf(const Vec2* a, int na, const Vec2* b, int nb) {
    if (na < 2) return false;
    for (int i = 0, j = na - 1; i < na; j = i++) {
        Vec2 e = a[i] - a[j];
        if (e.x == 0 && e.y == 0) continue;  // a collapsed edge has no normal
        // The axis is left unnormalised: both shapes are projected on it, so its length scales
        // both ranges alike and their order is unaffected.
        Vec2 axis{-e.y, e.x};
        float alo, ahi, blo, bhi;
        Project(a, na, axis, alo, ahi);
        Project(b, nb, axis, blo, bhi);
        if (ahi < blo || bhi < alo) return true;
    }
    return false;
}

float SegmentDistanceSq(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len = ab.Dot(ab);
    // Clamping keeps the nearest point on the segment. From (0,0) to (4,0) with p at (6,1), t is
    // 24/16, cut to 1, giving a squared distance of 5. A zero-length segment uses its start and
    // avoids dividing by zero.
    float t = len > 0 ? std::clamp((p - a).Dot(ab) / len, 0.0f, 1.0f) : 0.0f;
    Vec2 d = p - (a + ab * t);
    return d.Dot(d);
}

bool InsideConvex(const Vec2* p, int n, Vec2 q) {
    if (n < 3) return false;
    // An inside point lies on the same side of every edge. Which side depends on the winding, so
    // either sign is accepted and only a mix means outside.
    bool pos = false, neg = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        float c = Cross(p[i] - p[j], q - p[j]);
        if (c > 0) pos = true;
        if (c < 0) neg = true;
        if (pos && neg) return false;
    }
    return pos || neg;  // a shape with no area contains nothing; its edges decide instead
}

bool PolygonCircle(const Vec2* p, int n, Vec2 c, float r) {
    if (n == 0) return false;
    if (InsideConvex(p, n, c)) return true;
    float best = std::numeric_limits<float>::max();
    // A single point has no edges, so its distance is taken directly and the loop is skipped.
    if (n == 1) best = (c - p[0]).Dot(c - p[0]);
    for (int i = 0, j = n - 1; i < n && n > 1; j = i++) best = std::min(best, SegmentDistanceSq(c, p[j], p[i]));
    return best <= r * r;
}

}  // namespace

bool Overlap(const Shape2D& a, const Shape2D& b) {
    if (a.circle && b.circle) {
        Vec2 d = a.center - b.center;
        float r = a.radius + b.radius;
        return d.Dot(d) <= r * r;
    }
    if (a.circle) return PolygonCircle(b.points, b.count, a.center, a.radius);
    if (b.circle) return PolygonCircle(a.points, a.count, b.center, b.radius);
    if (a.count == 0 || b.count == 0) return false;
    // Two collapsed shapes have no axis to test; their bounds (checked by the caller) decide.
    return !SeparatedByEdgesOf(a.points, a.count, b.points, b.count) &&
           !SeparatedByEdgesOf(b.points, b.count, a.points, a.count);
}

bool Contains(const Shape2D& s, Vec2 p) {
    if (s.circle) return (p - s.center).Dot(p - s.center) <= s.radius * s.radius;
    // A segment or single point contains only what lies exactly on it, which is a circle test with
    // radius zero.
    if (s.count < 3) return s.count > 0 && PolygonCircle(s.points, s.count, p, 0);
    return InsideConvex(s.points, s.count, p);
}

bool OverlapsCircle(const Shape2D& s, Vec2 c, float r) {
    if (s.circle) {
        float rr = s.radius + r;
        return (c - s.center).Dot(c - s.center) <= rr * rr;
    }
    return PolygonCircle(s.points, s.count, c, r);
}

Aabb2 BoundsOf(const Vec2* pts, int n) {
    if (n == 0) return {};
    // Starting from the first point keeps the origin out of the box unless the points reach it.
    Aabb2 b{pts[0], pts[0]};
    for (int i = 1; i < n; ++i) {
        b.min.x = std::min(b.min.x, pts[i].x);
        b.min.y = std::min(b.min.y, pts[i].y);
        b.max.x = std::max(b.max.x, pts[i].x);
        b.max.y = std::max(b.max.y, pts[i].y);
    }
    return b;
}

}  // namespace ws::shape2d
