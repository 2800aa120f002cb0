#include "game/screens/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "scenes/AchievementPieces.h"
#include "scenes/FlowBuild.h"
#include "scenes/FlowPieces.h"
#include "scenes/GameScenes.h"

namespace ws {

void BuildMiniGameScene() {
    using namespace flowbuild;
    MainCamera();
    RectTransform* canvas = MakeCanvas();
    Backdrop(canvas, "art/minigame/bg_1.png");
    auto* game = GameObject::Create("GameController")->AddComponent<GameController>();
    game->Adscal = InactiveObject("Adscal");

    UiButton("RetryBtn", canvas, "art/minigame/btn_retry.png", {-300, -780}, {200, 200}, "GameController.Retry_Click",
             [game] { game->Retry_Click(); });
    UiButton("GoBtn", canvas, "art/minigame/btn_go.png", {300, -780}, {200, 200}, "GameController.GO_Click",
             [game] { game->GO_Click(); });

    AddSoundManager();
    AddAchievementPieces(canvas, "MiniGame");
}

}  // namespace ws
