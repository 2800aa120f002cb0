#include "ui/Bubb_False.h"

#include "game/salon/MainController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/tween/TweenShortcuts.h"

namespace ws {

void Bubb_False::OnEnable() {
    Ref<Bubb_False> self(this);
    tween::Scale(transform(), 0.0f, kPopSeconds)
        .SetDelay(Random::Range(kDelayMin, kDelayMax))
        .OnComplete([self] {
            if (auto* b = self.get()) b->Popped();
        });
}

void Bubb_False::Popped() {
    // The controller's foam list goes with any bubble that pops, as the salon expects.
    if (auto* mc = MainController::instance.get()) mc->AllFoams.clear();
    GameObject::Destroy(gameObject());
}

}  // namespace ws
