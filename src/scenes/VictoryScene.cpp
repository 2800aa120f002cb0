#include "game/screens/VictoryObj.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scenes/AchievementPieces.h"
#include "scenes/BackKeyPieces.h"
#include "scenes/FlowBuild.h"
#include "scenes/FlowHome.h"
#include "scenes/FlowPieces.h"
#include "scenes/GameScenes.h"
#include "ui/BtnAnim.h"

namespace ws {

// The carried character arrives under "CharParent" moved to x -40, so the stage is framed there,
// a little wider than the salon's so that the dressed-up head stays clear of the scoreboards.
void BuildVictoryScene() {
    using namespace flowbuild;
    constexpr Vec3 kStage{-40, 3.5f, 0};
    constexpr float kHalfHeight = 11.5f;
    MainCamera({kStage.x, kStage.y, -10}, kHalfHeight);
    WorldBackdrop("art/verdict/backdrop.png", {kStage.x, kStage.y, 5}, kHalfHeight / 9.6f);

    RectTransform* canvas = MakeCanvas();
    auto* verdict = GameObject::Create("VictoryObj")->AddComponent<VictoryObj>();
    UiImage("LeftBoard", canvas, "art/verdict/scoreboard_left.png", {-360, 560}, {320, 260});
    UiImage("RightBoard", canvas, "art/verdict/scoreboard_right.png", {360, 560}, {320, 260});
    Button* go = UiButton("GoBtn", canvas, "art/verdict/btn_go.png", {360, -780}, {240, 240}, "VictoryObj.GoBtn_Click",
                          [verdict] { verdict->GoBtn_Click(); });
    go->gameObject()->AddComponent<BtnAnim>()->val = 0.08f;
    verdict->GoBtn = go->transform();

    HomeClick* home = AddHomeButtons(canvas, true);
    AddSoundManager(nullptr, {kStage.x, 2, -1});
    AchievementPieces pieces = AddAchievementPieces(canvas, "4.VictoryScene");
    verdict->AchPanel = pieces.listPanel;
    BindAchievementsButton(pieces, "VictoryObj.AchClick", [verdict] { verdict->AchClick(); });
    AddBackKey(home, &pieces);
}

}  // namespace ws
