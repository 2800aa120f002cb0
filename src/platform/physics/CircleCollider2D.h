#pragma once
#include "platform/physics/Collider2D.h"

namespace ws {

// A circle around `offset`; under uneven scale it keeps its round shape with the larger axis.
class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() : Collider2D(Kind::Circle, nullptr, nullptr) { WatchSize(&radius.get(), nullptr); }
    ColliderField<float> radius{this, 0.5f};

protected:
    void BuildShape(const Affine& toWorld, Shape2D& out, std::vector<Vec2>& points) override;
};

}  // namespace ws
