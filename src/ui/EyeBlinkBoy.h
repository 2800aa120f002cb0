#pragma once
#include "platform/core/Behaviour.h"

namespace ws {

// Blinks the sprite renderer of its own object (a character's closed eyes).
class EyeBlinkBoy : public Behaviour {
public:
    void OnEnable() override;

private:
    Task Blink();
};

}  // namespace ws
