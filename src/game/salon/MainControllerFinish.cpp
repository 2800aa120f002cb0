#include <vector>

#include "game/flow/GameManager.h"
#include "game/salon/HairInit.h"
#include "game/salon/HairTies.h"
#include "game/salon/MainController.h"
#include "game/salon/SalonLinks.h"
#include "game/salon/WorkingDrag.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider2D.h"

namespace ws {

namespace {

// Placed items stay where they are: no more dragging, no more touches.
void Freeze(Transform* anchor) {
    if (!anchor) return;
    for (Transform* child : anchor->children()) {
        GameObject* go = child->gameObject();
        if (auto* drag = go->GetComponent<WorkingDrag>()) GameObject::Destroy(drag);
        if (auto* box = go->GetComponent<BoxCollider2D>()) GameObject::Destroy(box);
    }
}

}  // namespace

void MainController::GoBtn2_Click() {
    Freeze(salon::PlaceAnchor(*this));
    Freeze(salon::FaceAnchor(*this));
    if (!AllFoams.empty()) salon::FadeAllFoams(*this);

    const int sel = GameManager::Instance().SelectedChar;
    GameObject* ch = sel >= 0 && sel < static_cast<int>(All_Char.size()) ? All_Char[static_cast<size_t>(sel)] : nullptr;
    // The carried character is never switched off here, so its strands would not save on the
    // way out: the finished look is kept now, as leaving any other way keeps it.
    if (ch) {
        std::vector<HairInit*> strands;
        ch->GetComponentsInChildren<HairInit>(strands, true);
        for (HairInit* strand : strands) strand->Save();
        if (auto* ties = ch->GetComponentInChildren<HairTies>(true)) ties->Save();
    }
    if (ch && charParent) {
        ch->transform()->SetParent(charParent->transform());
        GameObject::DontDestroyOnLoad(charParent.get());
    }
    SceneManager::LoadScene("4.VictoryScene");
}

}  // namespace ws
