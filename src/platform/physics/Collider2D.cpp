/*
 * Caches each collider's world-space shape and rebuilds it only when its transform or fields have
 * changed. RebuildShape snapshots the fields, lets the subclass build its outline or circle, then
 * adds bounds and records the transform's version; CheckedShape compares against that record.
 * Enabling and disabling put the collider into the physics world and take it out.
 */
#include "platform/physics/Collider2D.h"

#include <cmath>
#include <cstring>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"

namespace ws {

Collider2D::~Collider2D() {
    // Objects freed without a last OnDisable must not stay behind in the world.
    if (world_) world_->Remove(this);
}

void Collider2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Add(this);
}

void Collider2D::OnDisable() {
    if (world_) world_->Remove(this);
}

// A collider already queued is not reported again.
void Collider2D::MarkChanged() {
    if (world_ && !queued_) world_->Changed(this);
}

// The kind tag selects the cast, so it must match the real subclass.
inline bool Collider2D::FieldsChanged() const {
    if (offset.get() != builtOffset_) return true;
    switch (kind_) {
        case Kind::Box: return static_cast<const BoxCollider2D*>(this)->size.get() != builtSize_;
        case Kind::Circle: return static_cast<const CircleCollider2D*>(this)->radius.get() != builtSize_.x;
        case Kind::Polygon: {
            auto* p = static_cast<const PolygonCollider2D*>(this);
            // Sizes are compared first so that memcmp reads equally long arrays.
            return p->points.size() != p->builtPoints_.size() ||
                   (!p->points.empty() &&
                    std::memcmp(p->points.data(), p->builtPoints_.data(), p->points.size() * sizeof(Vec2)) != 0);
        }
    }
    return true;
}

void Collider2D::RememberFields() {
    builtOffset_ = offset;
    switch (kind_) {
        case Kind::Box: builtSize_ = static_cast<const BoxCollider2D*>(this)->size; break;
        case Kind::Circle: builtSize_ = {static_cast<const CircleCollider2D*>(this)->radius, 0}; break;
        case Kind::Polygon: {
            auto* p = static_cast<PolygonCollider2D*>(this);
            p->builtPoints_ = p->points;  // reuses its capacity once the outline stops growing
            break;
        }
    }
}

// The order of the tests matters: tf_ is filled in by RebuildShape, so shapeValid_ must be checked
// before tf_ is used.
const Shape2D& Collider2D::CheckedShape() {
    // Keeps the unchanged outline free of the rebuild's spills.
    if (shapeValid_ && shapeVersion_ == tf_->version() && !FieldsChanged()) return shape_;
    return RebuildShape();
}

const Shape2D& Collider2D::RebuildShape() {
    if (!tf_) tf_ = transform();
    RememberFields();
    BuildShape(tf_->localToWorld(), shape_, points_);
    if (!shape_.circle) {
        // The shape only borrows the points, and a rebuild may move the vector's storage, so the
        // pointer is set again each time.
        shape_.points = points_.data();
        shape_.count = static_cast<int>(points_.size());
        shape_.bounds = shape2d::BoundsOf(shape_.points, shape_.count);
    } else {
        shape_.bounds = {shape_.center - Vec2{shape_.radius, shape_.radius},
                         shape_.center + Vec2{shape_.radius, shape_.radius}};
    }
    shapeVersion_ = tf_->version();
    shapeValid_ = true;
    return shape_;
}

bool Collider2D::OverlapPoint(Vec2 p) {
    const Shape2D& s = WorldShape();
    // The cheap bounds test spares the exact one for most distant points.
    return s.bounds.Contains(p) && shape2d::Contains(s, p);
}

// Measures how long the x and y axes become in the world's xy plane: scales 2 and 3 give 3,
// however the object is turned about z.
float Collider2D::MaxAxisScale(const Affine& m) {
    float sx = std::sqrt(m.m[0] * m.m[0] + m.m[3] * m.m[3]);
    float sy = std::sqrt(m.m[1] * m.m[1] + m.m[4] * m.m[4]);
    return std::max(sx, sy);
}

}  // namespace ws
