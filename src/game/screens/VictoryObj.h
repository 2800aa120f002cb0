#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace ws {

class GameObject;
class Transform;

// The judges' verdict. Places the carried character between the judges.
class VictoryObj : public Behaviour {
public:
    Transform* GoBtn = nullptr;
    GameObject* AchPanel = nullptr;
    Ref<GameObject> charPaa;  // "CharParent", found at start

    void Start() override;
    void GoBtn_Click();  // to "5.FinalScene"; the carrier survives again
    void AchClick();
};

}  // namespace ws
