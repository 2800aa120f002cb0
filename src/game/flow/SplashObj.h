#pragma once
#include "platform/core/Behaviour.h"

namespace ws {

// The splash screen's own behaviour; the switch to the menu is the splash loader's.
class SplashObj : public Behaviour {
public:
    void NextGO();  // hides the banner
};

}  // namespace ws
