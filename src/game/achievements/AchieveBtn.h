#pragma once
#include "platform/core/Behaviour.h"

namespace ws {

class GameObject;

// Shows the achievements button only in the selection, verdict and final scenes; elsewhere it
// is scaled to nothing, so it can be neither seen nor pressed.
class AchieveBtn : public Behaviour {
public:
    GameObject* AchBtn = nullptr;

    void Update() override;
};

}  // namespace ws
