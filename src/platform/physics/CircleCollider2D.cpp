/*
 * Builds a circle's world centre and radius from its fields.
 */
#include "platform/physics/CircleCollider2D.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace ws {

void CircleCollider2D::BuildShape(const Affine& m, Shape2D& out, std::vector<Vec2>& points) {
    points.clear();
    out.circle = true;
    out.center = m.Apply(Vec3(offset.get())).xy();
    // A negative radius counts by its size.
    out.radius = std::fabs(radius.get()) * MaxAxisScale(m);
}

}  // namespace ws
