#pragma once
#include "platform/physics/Collider2D.h"

namespace ws {

// A rectangle of `size` centred on `offset`, in the object's local space.
class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() : Collider2D(Kind::Box, nullptr, nullptr) { WatchSize(&size.get().x, &size.get().y); }
    ColliderField<Vec2> size{this, {1, 1}};

protected:
    void BuildShape(const Affine& toWorld, Shape2D& out, std::vector<Vec2>& points) override;
};

}  // namespace ws
