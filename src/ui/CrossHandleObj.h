#pragma once
#include "platform/core/Behaviour.h"

namespace ws {

class GameObject;

// The round close buttons of a panel.
class CrossHandleObj : public Behaviour {
public:
    GameObject* MainPanel = nullptr;

    void CrossBtn_Click();    // closes itself and the panel, ready to pop in again
    void Cross22Btn_Click();  // closes the panel only
};

}  // namespace ws
