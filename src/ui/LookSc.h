#pragma once
#include "platform/core/Behaviour.h"

namespace ws {

class Transform;

// Keeps its object facing a target: its forward axis points at PP every frame.
class LookSc : public Behaviour {
public:
    Transform* PP = nullptr;

    void Update() override;
};

}  // namespace ws
