/*
 * Turns pages from swipes and reorders the hair against the table. Drag_Begin records the finger's
 * position and arms onetime; Dragging compares each new position with the last, and the first
 * sideways move spends the swipe. Moving right goes back a page, moving left goes forward.
 */
#include "game/salon/TableImg.h"

#include "game/salon/MainController.h"
#include "game/salon/SalonLinks.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteMesh.h"

namespace ws {

void TableImg::Start() {
    Node1 = GameObject::Find("Node1");
    onetime = false;
}

void TableImg::Dee() {
    if (MainController* c = MainController::instance.get()) c->Bool_False();
}

void TableImg::SortHair(int order) {
    MainController* c = MainController::instance.get();
    GameObject* node = Node1.get();
    if (!c || !c->Blower_bool || !node) return;
    for (Transform* child : node->transform()->children())
        if (auto* mesh = child->gameObject()->GetComponent<SpriteMeshInstance>()) mesh->sortingOrder = order;
}

void TableImg::UpperSpace() { SortHair(kHairAbove); }
void TableImg::LowerSpace() { SortHair(kHairBelow); }

void TableImg::Drag_Begin() {
    x = salon::PointerWorld().x;
    onetime = true;
}

// One swipe turns at most one page; a swipe toward a blocked side is spent all the same.
void TableImg::Dragging() {
    if (!onetime) return;
    MainController* c = MainController::instance.get();
    const float now = salon::PointerWorld().x;
    // An equal x matches neither branch, so a purely vertical move leaves the swipe armed for the
    // next event.
    if (now > x) {
        if (c && !c->StopBackBool) c->BackArrow();
        onetime = false;
    } else if (now < x) {
        if (c && !c->StopNextBool) c->NextArrow();
        onetime = false;
    }
    x = now;
}

}  // namespace ws
