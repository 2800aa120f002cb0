#pragma once
#include "platform/core/System.h"

namespace ws {

// Steps every enabled animator after Update and before tweens, so a tween started this frame
// writes over the pose.
class AnimatorSystem : public System {
public:
    void AfterUpdate() override;
};

}  // namespace ws
