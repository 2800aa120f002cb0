/*
 * Builds the main menu: a world-space backdrop and tiger behind a canvas that holds the buttons,
 * the promotion window, the dialogs and the parents' corner. Three behaviours, each on its own
 * object outside the canvas, carry the actions, and the buttons call them through lambdas that
 * hold plain pointers. The behaviours are therefore created before any button and have to live as
 * long as the buttons do. The dialogs step takes all three, because it fills their panel fields as
 * well as binding its own buttons.
 */
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/services/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/AchievementPieces.h"
#include "scenes/FlowBuild.h"
#include "scenes/FlowPieces.h"
#include "scenes/GameScenes.h"
#include "scenes/MainMenuDialogs.h"
#include "scenes/ParentsCornerPieces.h"
#include "scenes/characters/Characters.h"
#include "services/promo/MoreGamesForCrossPromo_ZPK.h"
#include "services/promo/SelfCrossPromotionHandler.h"
#include "ui/BtnAnim.h"
#include "ui/MainMenuButtons_ZPK.h"
#include "ui/MainObj.h"
#include "ui/PopupHandler_ZPK.h"

namespace ws {

namespace {

// The icon promotion: one promoted app's icon in a frame, with a play button under it; both
// open that app's store page behind the grown-ups' check.
void AddPromoWindow(RectTransform* canvas) {
    using namespace flowbuild;
    // The window is 300 wide and centred at x 390, so it spans 240 to 540 and ends at the right
    // edge of a 1080-wide canvas.
    RectTransform* window = UiObject("PromoWindow", canvas, {390, 80}, {300, 380});
    Image* icon = UiImage("PromoIcon", window, "art/splash/promo_frame.png", {0, 40}, {236, 236});
    icon->preserveAspect = true;
    icon->raycastTarget = true;
    Button* play = icon->gameObject()->AddComponent<Button>();
    // The frame is a child of the icon and 20 units larger on each side, so it covers the icon
    // completely. It must not be a raycast target, or it would take the taps meant for the icon's
    // own button.
    UiImage("Frame", icon->transform(), "art/splash/promo_frame.png", {0, 0}, {276, 276})->raycastTarget = false;
    // The offset is from the icon's centre, not the window's. The icon's lower edge lies at -118
    // and this button's upper edge at -180 + 60 = -120, so the two tap areas do not overlap.
    Button* ok = UiButton("OkBtn", icon->transform(), "art/menu/btn_play.png", {0, -180}, {120, 120});
    ok->gameObject()->AddComponent<BtnAnim>()->val = 0.06f;

    auto* promo = window->gameObject()->AddComponent<SelfCrossPromotionHandler>();
    promo->logOn = Settings::Current().logOn();
    // Neither button is bound here, unlike the others in this scene. The handler gets the icon,
    // both buttons and the window to work with.
    promo->PromoImage = icon;
    promo->PlayBtn = play;
    promo->OkBtn = ok;
    promo->PromoWindow = window->gameObject();
    // A sibling of the window, not a child, so hiding the window does not switch this component
    // off.
    UiObject("MoreGamesPromo", canvas)->gameObject()->AddComponent<MoreGamesForCrossPromo_ZPK>();
}

}  // namespace

void BuildMainMenuScene() {
    using namespace flowbuild;
    MainCamera();
    // A world backdrop, so the waving tiger can stand in front of it and behind the buttons.
    WorldBackdrop("art/menu/backdrop.png", {0, 0, 5}, 1.0f);
    RectTransform* canvas = MakeCanvas();
    auto* menu = GameObject::Create("MainObj")->AddComponent<MainObj>();
    auto* buttons = GameObject::Create("MainMenuButtons")->AddComponent<MainMenuButtons_ZPK>();
    auto* prompt = GameObject::Create("PopupHandler")->AddComponent<PopupHandler_ZPK>();
    // The tiger is optional: when the builder returns null the menu is still built, and the
    // animator and its trigger names both stay unset.
    if (GameObject* tiger = characters::BuildMenuTiger(nullptr)) {
        tiger->SetActive(true);
        tiger->transform()->SetPosition({0, -2.2f, 0});
        tiger->transform()->SetLocalScale({0.62f, 0.62f, 0.62f});
        menu->Tiger = tiger->GetComponent<Animator>();
        menu->AnimNames = characters::MenuTigerTriggers();
    }
    UiImage("Logo", canvas, "art/splash/logo.png", {0, 640}, {900, 420})->raycastTarget = false;

    // The button covers y from -600 to -240. The row below reaches up to -720 + 80 = -640, which
    // leaves 40 units between them.
    Button* play = UiButton("PlayBtn", canvas, "art/menu/btn_play.png", {0, -420}, {360, 360}, "MainObj.PlayClick",
                            [menu] { menu->PlayClick(); });
    play->gameObject()->AddComponent<BtnAnim>()->val = 0.08f;

    // The small round buttons along the floor: sound, privacy, rate us, more games.
    constexpr float kRowY = -720;  // clear of the banner strip below
    menu->SOundOn = Sprite::FromAsset("art/menu/btn_sound_on.png");
    menu->SoundOff = Sprite::FromAsset("art/menu/btn_sound_off.png");
    // The row's centres are 260 apart and the buttons 160 wide, so 100 units stay free between
    // neighbours. A fifth button would need new spacing.
    Button* sound = UiButton("SoundBtn", canvas, "art/menu/btn_sound_on.png", {-390, kRowY}, {160, 160},
                             "MainObj.SoundControl", [menu] { menu->SoundControl(); });
    menu->SoundBtn = sound->gameObject()->GetComponent<Image>();
    // The button starts with the "on" picture, whatever the saved setting; no setting is read at
    // this point.
    menu->SoundBtn->sprite = menu->SOundOn;
    UiButton("PrivacyBtn", canvas, "art/menu/btn_privacy.png", {-130, kRowY}, {160, 160}, "MainObj.PrivacyClick",
             [menu] { menu->PrivacyClick(); });
    UiButton("RateBtn", canvas, "art/menu/btn_rate.png", {130, kRowY}, {160, 160}, "MainObj.RAteBtnClick",
             [menu] { menu->RAteBtnClick(); });
    UiButton("MoreGamesBtn", canvas, "art/menu/btn_more_games.png", {390, kRowY}, {160, 160},
             "MainMenuButtons_ZPK.MoreGames", [buttons] { buttons->MoreGames(); });

    AddPromoWindow(canvas);
    AddMainMenuDialogs(canvas, menu, buttons, prompt);
    AddSoundManager();
    AddAchievementPieces(canvas, "1.Mainmenu");
    AddParentsCorner(canvas);
}

}  // namespace ws
