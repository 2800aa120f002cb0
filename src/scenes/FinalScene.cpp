#include "game/screens/FinalObj.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scenes/AchievementPieces.h"
#include "scenes/FlowBuild.h"
#include "scenes/FlowHome.h"
#include "scenes/FlowPieces.h"
#include "scenes/GameScenes.h"
#include "ui/BtnAnim.h"

namespace ws {

// The character is held in canvas units here (scaled into its frame), so the world camera shows
// exactly the canvas: one world unit is one canvas unit, and the backdrop is a world sprite
// behind the character.
void BuildFinalScene() {
    using namespace flowbuild;
    MainCamera({540, 960, -10}, 960);
    WorldBackdrop("art/final/backdrop.png", {540, 960, 5}, 100);

    RectTransform* canvas = MakeCanvas();
    auto* final = GameObject::Create("FinalObj")->AddComponent<FinalObj>();
    final->CharObj = UiObject("CharObj", canvas, {0, -40}, {700, 1000});
    final->AdsObj = InactiveObject("AdsObj");

    UiButton("ReplayBtn", canvas, "art/final/btn_replay.png", {-300, -780}, {200, 200}, "FinalObj.ReplayClick",
             [final] { final->ReplayClick(); });
    Button* go = UiButton("GoBtn", canvas, "art/final/btn_go.png", {300, -780}, {240, 240}, "FinalObj.GoClick",
                          [final] { final->GoClick(); });
    go->gameObject()->AddComponent<BtnAnim>()->val = 0.08f;

    AddHomeButtons(canvas, false);
    AddSoundManager(nullptr, {540, 1000, -1}, 100);
    AchievementPieces pieces = AddAchievementPieces(canvas, "5.FinalScene");
    final->AchPanel = pieces.listPanel;
    BindAchievementsButton(pieces, "FinalObj.AchClick", [final] { final->AchClick(); });
}

}  // namespace ws
