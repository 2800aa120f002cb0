/*
 * Passes an overlap with a collider on the strand layer to its HairWorking, setting the
 * controller's combWork first so the flag is up when CuttingHairs runs.
 */
#include "game/salon/TriggerCheck.h"

#include "game/salon/HairWorking.h"
#include "game/salon/MainController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace ws {

void TriggerCheck::OnTriggerStay2D(Collider2D* other) {
    if (!other || other->gameObject()->layer() != kStrandLayer) return;
    if (MainController* c = MainController::instance.get()) c->combWork = true;
    if (auto* strand = other->gameObject()->GetComponent<HairWorking>()) strand->CuttingHairs();
}

}  // namespace ws
