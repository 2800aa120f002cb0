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

namespace {

constexpr float kHandScale = 0.8f;
// Canvas point of the cat's side hair (world 2.6, 7), clear of the muzzle.
constexpr Vec2 kHairPoint{260, 450};

// The dryer button's centre on the canvas (from the canvas centre, y up).
Vec2 DryerCentre(Button* dryer) {
    auto* rt = dryer->gameObject()->GetTransform<RectTransform>();
    return rt ? rt->CanvasCenter() - Vec2{540, 960} : Vec2{170, -745};
}

}  // namespace

// The salon without the dress-up, with a hand pointing at the dryer; the tutorial opens the
// real salon by itself once the dryer has been tapped.
void BuildTutorialScene() {
    SalonParts parts = BuildSalon(true);
    auto* tut = GameObject::Create("TutorialObj")->AddComponent<TutorialObj>();
    Button* dryer = parts.dryerButton;
    tut->Dryer = dryer;
    dryer->Bind("TutorialObj.ToolClick", [tut] { tut->ToolClick(); });

    // The hand's fingertip is at (60, 40) of its 200 x 220 picture: laid over the dryer's lower
    // right, it points up and left into the button's middle.
    const Vec2 dryerAt = DryerCentre(dryer);
    const Vec2 tip = Vec2{-40, 70} * kHandScale;  // fingertip from the picture's centre, y up
    const Vec2 handSize = Vec2{200, 220} * kHandScale;
    Image* indi = flowbuild::UiImage("Indi", parts.canvas, "art/splash/tap_hand.png", dryerAt + Vec2{30, -30} - tip, handSize);
    tut->Indi = indi->gameObject();
    // After the tap it points at the hair the dryer blows on, beside the face, not on it.
    Image* indi2 = flowbuild::UiImage("Indi2", parts.canvas, "art/splash/tap_hand.png", kHairPoint - tip, handSize);
    indi2->gameObject()->SetActive(false);
    tut->Indi2 = indi2->gameObject();

    Text* tip_text = flowbuild::UiText("TuiTax", parts.canvas, "Dry the hair!", {0, 820}, {900, 140}, 84);
    tut->TuiTax = tip_text->transform();
    // The same words as a picture, under them at the left and going with them: the dryer icon
    // and a hand tapping it.
    RectTransform* picture = flowbuild::UiObject("TuiPicture", tip_text->transform(), {-340, -190}, {300, 240});
    flowbuild::UiImage("TuiDryer", picture, "art/salon/tool_dryer.png", {0, 0}, {190, 190});
    const Vec2 smallTip = tip * 0.75f;
    Image* hand = flowbuild::UiImage("TuiHand", picture, "art/splash/tap_hand.png", Vec2{85, -75} - smallTip, handSize * 0.75f);
    tut->TuiHand = hand->gameObject()->GetTransform<RectTransform>();
    tut->TuiHandTap = Vec2{30, -25} - smallTip;
    Text* praise = flowbuild::UiText("WeldoneTex", parts.canvas, "Well done!", {0, 820}, {900, 140}, 96);
    praise->transform()->SetLocalScale({0, 0, 0});
    tut->WeldoneTex = praise->transform();
}

}  // namespace ws
