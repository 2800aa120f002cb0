#pragma once
#include "platform/core/Behaviour.h"

namespace ws {

// The main menu.
class MainObj : public Behaviour {
public:
    void Start() override;
    void PlayClick();  // to "2.CharacterSelection"
};

}  // namespace ws
