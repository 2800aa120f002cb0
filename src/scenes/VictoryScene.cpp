#include "game/screens/VictoryObj.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/AchievementPieces.h"
#include "scenes/BackKeyPieces.h"
#include "scenes/FlowBuild.h"
#include "scenes/FlowHome.h"
#include "scenes/FlowPieces.h"
#include "scenes/GameScenes.h"
#include "scenes/characters/Characters.h"
#include "ui/BtnAnim.h"

namespace ws {
namespace {

constexpr Vec3 kStage{-40, 3.0f, 0};
constexpr float kHalfHeight = 12.5f;
constexpr float kFloorY = -7.7f;
constexpr float kJudgeScale = 0.7f;

// A judge on the floor at one side of the stage, under its board.
Animator* PlaceJudge(int which, float x) {
    GameObject* stand = GameObject::Create(which == 0 ? "RightJudge" : "LeftJudge");
    stand->transform()->SetPosition({kStage.x + x, kFloorY, -0.5f});
    stand->transform()->SetLocalScale({kJudgeScale, kJudgeScale, 1});
    GameObject* judge = characters::BuildJudge(which, stand->transform());
    judge->SetActive(true);
    return judge->GetComponent<Animator>();
}

// A board with its mark written in the white area (the post below is part of the picture).
Text* Board(const char* name, RectTransform* canvas, const char* asset, Vec2 at) {
    using namespace flowbuild;
    auto* board = UiImage(name, canvas, asset, at, {320, 260});
    Text* mark = UiText("Mark", board->transform(), "0", {0, 23}, {260, 150}, 120);
    return mark;
}

}  // namespace

// The carried character arrives under "CharParent" moved to x -40, so the stage is framed there,
// a little wider than the salon's so that the dressed-up head stays clear of the scoreboards.
// The owl judges from the right, the rabbit from the left.
void BuildVictoryScene() {
    using namespace flowbuild;
    MainCamera({kStage.x, kStage.y, -10}, kHalfHeight);
    WorldBackdrop("art/verdict/backdrop.png", {kStage.x, kStage.y, 5}, kHalfHeight / 9.6f);

    RectTransform* canvas = MakeCanvas();
    auto* verdict = GameObject::Create("VictoryObj")->AddComponent<VictoryObj>();
    verdict->RightChar = PlaceJudge(0, 4.7f);
    verdict->LeftChar = PlaceJudge(1, -5.1f);
    // Each board is held up over its judge's head.
    verdict->LeftBoard = Board("LeftBoard", canvas, "art/verdict/scoreboard_left.png", {-375, -170});
    verdict->RightBoard = Board("RightBoard", canvas, "art/verdict/scoreboard_right.png", {375, -245});

    Image* total = UiImage("TotalObj", canvas, "art/verdict/total_panel.png", {0, 640}, {540, 216});
    verdict->TotalMarks = UiText("TotalMarks", total->transform(), "0", {0, -1}, {450, 160}, 120);
    verdict->TotalObj = total->transform();
    verdict->TotalObj->SetLocalScale({0, 0, 1});

    // The button breathes inside a holder that the sequence scales in, so the two never fight.
    RectTransform* goHolder = UiObject("GoBtn", canvas, {0, -800}, {240, 240});
    Button* go = UiButton("Go", goHolder, "art/verdict/btn_go.png", {0, 0}, {240, 240}, "VictoryObj.GoBtn_Click",
                          [verdict] { verdict->GoBtn_Click(); });
    go->gameObject()->AddComponent<BtnAnim>()->val = 0.08f;
    verdict->GoBtn = goHolder;
    goHolder->SetLocalScale({0, 0, 1});

    HomeClick* home = AddHomeButtons(canvas, true);
    AddSoundManager(nullptr, {kStage.x, 2, -1});
    AchievementPieces pieces = AddAchievementPieces(canvas, "4.VictoryScene");
    verdict->AchPanel = pieces.listPanel;
    BindAchievementsButton(pieces, "VictoryObj.AchClick", [verdict] { verdict->AchClick(); });
    AddBackKey(home, &pieces);
}

}  // namespace ws
