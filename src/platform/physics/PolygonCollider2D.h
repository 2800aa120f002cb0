#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace ws {

// A convex outline of local `points`, moved by `offset`. The overlap tests assume convexity, so a
// concave outline should be split into several colliders.
class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D() : Collider2D(Kind::Polygon, nullptr, nullptr) {}
    std::vector<Vec2> points;

protected:
    void BuildShape(const Affine& toWorld, Shape2D& out, std::vector<Vec2>& worldPoints) override;

private:
    friend class Collider2D;
    std::vector<Vec2> builtPoints_;
};

}  // namespace ws
