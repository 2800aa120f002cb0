#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/physics/Shape2D.h"

namespace ws {

class PhysicsWorld;
class Collider2D;
struct Affine;

// A collider's field that tells its collider when it is written, so the world refreshes only the
// colliders that changed. Reads as the plain value.
template <class T>
class ColliderField {
public:
    ColliderField(Collider2D* owner, T value) : owner_(owner), value_(value) {}
    ColliderField(const ColliderField&) = delete;
    ColliderField& operator=(const ColliderField& o) { return *this = o.value_; }
    ColliderField& operator=(const T& v);
    operator const T&() const { return value_; }
    const T& get() const { return value_; }

private:
    Collider2D* const owner_;
    T value_;
};

// A 2D shape on its object's layer. Joins the current PhysicsWorld while enabled and active;
// its world shape follows the object's transform (position, rotation and scale).
class Collider2D : public Component, private TransformWatcher {
public:
    ColliderField<Vec2> offset{this, {}};
    ColliderField<bool> isTrigger{this, false};

    ~Collider2D() override;
    void OnEnable() override;
    void OnDisable() override;

    int layer() const { return gameObject()->layer(); }
    // Refreshed only when the transform or the shape's own fields changed since the last read.
    // Every collider is asked every step, so the unchanged box or circle is answered here.
    const Shape2D& WorldShape() {
        if (shapeValid_ && shapeVersion_ == tf_->version() && offset.get() == builtOffset_ && size0_ &&
            *size0_ == builtSize_.x && (!size1_ || *size1_ == builtSize_.y))
            return shape_;
        return CheckedShape();
    }
    bool OverlapPoint(Vec2 worldPoint);
    bool inWorld() const { return world_ != nullptr; }
    // Files this collider for the world's next refresh (its fields or transform changed).
    void MarkChanged();

protected:
    enum class Kind : uint8_t { Box, Circle, Polygon };
    // `size0`/`size1`: the subclass's size fields, watched without a virtual call (null for outlines).
    Collider2D(Kind kind, const float* size0, const float* size1) : kind_(kind), size0_(size0), size1_(size1) {}
    // For size fields that are members of a member, which can only be pointed at once built.
    void WatchSize(const float* size0, const float* size1) {
        size0_ = size0;
        size1_ = size1;
    }
    // Writes the world shape; polygon shapes put their points in `points` (reused storage).
    virtual void BuildShape(const Affine& toWorld, Shape2D& out, std::vector<Vec2>& points) = 0;
    // Length of the longer scaled axis: what a radius becomes in the world.
    static float MaxAxisScale(const Affine& m);

    // The fields the cached shape was built from (size, or radius in x).
    Vec2 builtOffset_, builtSize_{-1, -1};

private:
    friend class PhysicsWorld;
    void TransformChanged() final { MarkChanged(); }
    // Checked every step for every collider, so without a virtual call.
    bool FieldsChanged() const;
    void RememberFields();
    const Shape2D& CheckedShape();
    [[gnu::noinline]] const Shape2D& RebuildShape();

    const Kind kind_;
    const float* size0_;
    const float* size1_;
    PhysicsWorld* world_ = nullptr;
    Transform* tf_ = nullptr;
    int slot_ = -1;
    bool queued_ = false;  // on the world's list of changed colliders
    bool shapeValid_ = false;
    uint32_t shapeVersion_ = 0;
    Shape2D shape_;
    std::vector<Vec2> points_;
};

template <class T>
ColliderField<T>& ColliderField<T>::operator=(const T& v) {
    if (!(value_ == v)) {
        value_ = v;
        owner_->MarkChanged();
    }
    return *this;
}

}  // namespace ws
