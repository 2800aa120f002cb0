#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scenes/AchievementPieces.h"
#include "scenes/FlowBuild.h"
#include "scenes/FlowPieces.h"
#include "scenes/GameScenes.h"
#include "ui/BtnAnim.h"
#include "ui/MainObj.h"

namespace ws {

void BuildMainMenuScene() {
    using namespace flowbuild;
    MainCamera();
    RectTransform* canvas = MakeCanvas();
    Backdrop(canvas, "art/menu/backdrop.png");
    auto* menu = GameObject::Create("MainObj")->AddComponent<MainObj>();

    Button* play = UiButton("PlayBtn", canvas, "art/menu/btn_play.png", {0, -420}, {360, 360}, "MainObj.PlayClick",
                            [menu] { menu->PlayClick(); });
    play->gameObject()->AddComponent<BtnAnim>()->val = 0.08f;

    AddSoundManager();
    AddAchievementPieces(canvas, "1.Mainmenu");
}

}  // namespace ws
