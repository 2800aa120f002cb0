#pragma once
#include "platform/core/Behaviour.h"

namespace ws {

// Blinks the UI image of its own object: a closed-eye picture shown now and then.
class BtnEye : public Behaviour {
public:
    void OnEnable() override;

private:
    Task Blink();
};

}  // namespace ws
