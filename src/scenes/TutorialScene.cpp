#include "game/flow/TutorialObj.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/FlowBuild.h"
#include "scenes/GameScenes.h"
#include "scenes/SalonScene.h"

namespace ws {

// The salon without the dress-up, with a hand pointing at the dryer; the tutorial opens the
// real salon by itself once the dryer has been tapped.
void BuildTutorialScene() {
    SalonParts parts = BuildSalon(true);
    auto* tut = GameObject::Create("TutorialObj")->AddComponent<TutorialObj>();
    Button* dryer = parts.dryerButton;
    tut->Dryer = dryer;
    dryer->Bind("TutorialObj.ToolClick", [tut] { tut->ToolClick(); });

    // The dryer sits at (170, -745) from the canvas centre; the hand points at it from above.
    Image* indi = flowbuild::UiImage("Indi", parts.canvas, "art/splash/tap_hand.png", {230, -560}, {160, 160});
    tut->Indi = indi->gameObject();
    Image* indi2 = flowbuild::UiImage("Indi2", parts.canvas, "art/splash/tap_hand.png", {60, 250}, {160, 160});
    indi2->gameObject()->SetActive(false);
    tut->Indi2 = indi2->gameObject();

    Text* tip = flowbuild::UiText("TuiTax", parts.canvas, "Dry the hair!", {0, 820}, {900, 140}, 84);
    tut->TuiTax = tip->transform();
    Text* praise = flowbuild::UiText("WeldoneTex", parts.canvas, "Well done!", {0, 820}, {900, 140}, 96);
    praise->transform()->SetLocalScale({0, 0, 0});
    tut->WeldoneTex = praise->transform();
}

}  // namespace ws
