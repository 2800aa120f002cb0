#include "game/salon/HairUndo.h"
#include "game/salon/MainController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/FlowBuild.h"
#include "scenes/SalonScene.h"

namespace ws::salonscene {

// The undo button sits on the shelf beside the back arrow, level with both arrows.
void BuildUndo(SalonParts& parts) {
    MainController& c = *parts.controller;
    auto* undo = c.gameObject()->AddComponent<HairUndo>();
    Button* b = flowbuild::UiButton("UndoBtn", parts.canvas, "art/salon/undo_button.png", kUndoAt, {160, 160},
                                    "HairUndo.Undo", [undo] { undo->Undo(); });
    undo->button = b;
    undo->image = b->gameObject()->GetComponent<Image>();
}

}  // namespace ws::salonscene
