#pragma once
#include "platform/core/Behaviour.h"

namespace ws {

class GameObject;

// A panel that pops in each time it is shown, with an optional input blocker behind it.
class MainPanelEnable : public Behaviour {
public:
    GameObject* Col = nullptr;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ws
