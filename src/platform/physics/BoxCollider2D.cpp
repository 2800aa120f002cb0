/*
 * Turns the box's fields into four world-space corners for the base class to bound.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/core/Transform.h"

namespace ws {

void BoxCollider2D::BuildShape(const Affine& m, Shape2D& out, std::vector<Vec2>& points) {
    Vec2 h = size.get() * 0.5f;
    const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    points.resize(4);
    // The offset is added before mapping, so it rotates and scales too.
    for (int i = 0; i < 4; ++i) points[i] = m.Apply(Vec3(offset.get() + corners[i])).xy();
    out.circle = false;
}

}  // namespace ws
