#pragma once
#include "platform/core/Behaviour.h"
#include "platform/tween/Tween.h"

namespace ws {

class GameObject;

// A panel that pops in each time it is shown, with an optional input blocker behind it.
class MainPanelEnable : public Behaviour {
public:
    GameObject* Col = nullptr;

    void OnEnable() override;
    void OnDisable() override;

private:
    Tween pop_;  // ended on disable: a hidden panel must not go on growing
};

}  // namespace ws
