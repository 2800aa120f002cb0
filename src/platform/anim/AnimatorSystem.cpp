#include "platform/anim/AnimatorSystem.h"

#include "platform/anim/Animator.h"
#include "platform/core/Time.h"

namespace ws {

void AnimatorSystem::AfterUpdate() {
    const float dt = Time::deltaTime();
    const auto& list = Animator::Enabled();
    // Sampling never enables or disables animators, so the list is stable here.
    for (size_t i = 0; i < list.size(); ++i) list[i]->Tick(dt);
}

}  // namespace ws
