/*
 * Shrinks the bubble to nothing after a random delay, then drops it from MainController's foam
 * list and destroys it.
 */
#include "ui/Bubb_False.h"

#include <algorithm>

#include "game/salon/MainController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/tween/TweenShortcuts.h"

namespace ws {

void Bubb_False::OnEnable() {
    // The callback goes through a Ref because the bubble may be gone before the tween completes.
    Ref<Bubb_False> self(this);
    tween::Scale(transform(), 0.0f, kPopSeconds)
        .SetDelay(Random::Range(kDelayMin, kDelayMax))
        .OnComplete([self] {
            if (auto* b = self.get()) b->Popped();
        });
}

void Bubb_False::Popped() {
    // Only this bubble leaves the controller's list: foam made since stays washable.
    GameObject* self = gameObject();
    if (auto* mc = MainController::instance.get()) {
        auto& foams = mc->AllFoams;
        // Entries whose object no longer exists are swept out in the same pass.
        foams.erase(std::remove_if(foams.begin(), foams.end(),
                                   [self](const Ref<GameObject>& f) { return !f || f.get() == self; }),
                    foams.end());
    }
    GameObject::Destroy(self);
}

}  // namespace ws
