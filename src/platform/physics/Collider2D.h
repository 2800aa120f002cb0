#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/physics/Shape2D.h"

namespace ws {

class PhysicsWorld;
struct Affine;

// A 2D shape on its object's layer. Joins the current PhysicsWorld while enabled and active;
// its world shape follows the object's transform (position, rotation and scale).
class Collider2D : public Component {
public:
    Vec2 offset;
    bool isTrigger = false;

    ~Collider2D() override;
    void OnEnable() override;
    void OnDisable() override;

    int layer() const { return gameObject()->layer(); }
    // Refreshed only when the transform or the shape's own fields changed since the last read.
    // Every collider is asked every step, so the unchanged box or circle is answered here.
    const Shape2D& WorldShape() {
        if (shapeValid_ && shapeVersion_ == tf_->version() && offset == builtOffset_ && size0_ &&
            *size0_ == builtSize_.x && (!size1_ || *size1_ == builtSize_.y))
            return shape_;
        return CheckedShape();
    }
    bool OverlapPoint(Vec2 worldPoint);
    bool inWorld() const { return world_ != nullptr; }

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
    // Checked every step for every collider, so without a virtual call.
    bool FieldsChanged() const;
    void RememberFields();
    const Shape2D& CheckedShape();
    [[gnu::noinline]] const Shape2D& RebuildShape();

    const Kind kind_;
    const float* size0_;
    const float* size1_;
    PhysicsWorld* world_ = nullptr;
    const Transform* tf_ = nullptr;
    int slot_ = -1;
    bool shapeValid_ = false;
    uint32_t shapeVersion_ = 0;
    Shape2D shape_;
    std::vector<Vec2> points_;
};

}  // namespace ws
