#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scenes/AchievementPieces.h"
#include "scenes/FlowBuild.h"
#include "scenes/FlowPieces.h"
#include "scenes/GameScenes.h"
#include "scenes/characters/Characters.h"
#include "ui/BtnAnim.h"
#include "ui/MainObj.h"

namespace ws {

void BuildMainMenuScene() {
    using namespace flowbuild;
    MainCamera();
    // A world backdrop, so the waving tiger can stand in front of it and behind the buttons.
    WorldBackdrop("art/menu/backdrop.png", {0, 0, 5}, 1.0f);
    RectTransform* canvas = MakeCanvas();
    auto* menu = GameObject::Create("MainObj")->AddComponent<MainObj>();
    if (GameObject* tiger = characters::BuildMenuTiger(nullptr)) {
        tiger->SetActive(true);
        tiger->transform()->SetPosition({0, -2.2f, 0});
        tiger->transform()->SetLocalScale({0.62f, 0.62f, 0.62f});
    }
    UiImage("Logo", canvas, "art/splash/logo.png", {0, 640}, {900, 420})->raycastTarget = false;

    Button* play = UiButton("PlayBtn", canvas, "art/menu/btn_play.png", {0, -420}, {360, 360}, "MainObj.PlayClick",
                            [menu] { menu->PlayClick(); });
    play->gameObject()->AddComponent<BtnAnim>()->val = 0.08f;

    AddSoundManager();
    AddAchievementPieces(canvas, "1.Mainmenu");
}

}  // namespace ws
