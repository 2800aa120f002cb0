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
    const Shape2D& WorldShape();
    bool OverlapPoint(Vec2 worldPoint);
    bool inWorld() const { return world_ != nullptr; }

protected:
    enum class Kind : uint8_t { Box, Circle, Polygon };
    explicit Collider2D(Kind kind) : kind_(kind) {}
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
    [[gnu::noinline]] const Shape2D& RebuildShape();

    const Kind kind_;
    PhysicsWorld* world_ = nullptr;
    const Transform* tf_ = nullptr;
    int slot_ = -1;
    bool shapeValid_ = false;
    uint32_t shapeVersion_ = 0;
    Shape2D shape_;
    std::vector<Vec2> points_;
};

}  // namespace ws
