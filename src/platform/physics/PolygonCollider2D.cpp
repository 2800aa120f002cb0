#include "platform/physics/PolygonCollider2D.h"

#include "platform/core/Transform.h"

namespace ws {

void PolygonCollider2D::BuildShape(const Affine& m, Shape2D& out, std::vector<Vec2>& worldPoints) {
    worldPoints.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) worldPoints[i] = m.Apply(Vec3(offset.get() + points[i])).xy();
    out.circle = false;
}

}  // namespace ws
