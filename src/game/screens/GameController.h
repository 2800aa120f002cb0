#pragma once
#include "platform/core/Behaviour.h"

namespace ws {

class GameObject;

// The spot-the-difference mini game.
class GameController : public Behaviour {
public:
    GameObject* Adscal = nullptr;  // interstitial caller, activated on leaving

    void Start() override;
    void Retry_Click();  // a fresh round
    void GO_Click();     // back to the selection
};

}  // namespace ws
