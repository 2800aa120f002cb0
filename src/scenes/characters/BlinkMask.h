#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace ws {
class SpriteRenderer;
}

namespace ws::characters {

// The closed-eye picture is laid over the open eyes while a blink shows it; this hides the open
// eyes underneath for as long, so the pupils never peek through the lids.
class BlinkMask : public Behaviour {
public:
    Ref<SpriteRenderer> openEyes, closedEyes;
    void Update() override;
};

}  // namespace ws::characters
