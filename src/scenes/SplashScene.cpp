/*
 * Lays out the loading screen and hands its bar and percent text to the promotion loader, which
 * also gets the name of the scene that follows. The ad services come first, then the canvas, and
 * the loader last because it needs pieces of both its own object and the canvas.
 */
#include "game/flow/SplashObj.h"
#include "platform/core/GameObject.h"
#include "platform/services/GifPlayer.h"
#include "platform/services/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/AchievementPieces.h"
#include "scenes/AdPieces.h"
#include "scenes/FlowBuild.h"
#include "scenes/FlowPieces.h"
#include "scenes/GameScenes.h"
#include "services/promo/GifCrossPromotionHandler_ZPK.h"

namespace ws {

void BuildSplashScene() {
    using namespace flowbuild;
    MainCamera();
    // The ad services are made here, first, and survive every later load.
    AddAdsManager();

    RectTransform* canvas = MakeCanvas();
    Backdrop(canvas, "art/splash/backdrop.png");
    UiImage("Logo", canvas, "art/splash/logo.png", {0, 420}, {900, 420});
    UiImage("BarFrame", canvas, "art/splash/loading_bar_frame.png", {0, -560}, {800, 80});
    // Shares the frame's centre and is 32 smaller each way, which leaves a rim of 16 all round.
    Image* fill = UiImage("BarFill", canvas, "art/splash/loading_bar_fill.png", {0, -560}, {768, 48});
    // fillAmount counts only for a Filled image; at 0 the bar starts empty, matching the "0 %"
    // text.
    fill->type = Image::Type::Filled;
    fill->fillAmount = 0;
    Text* percent = UiText("Percent", canvas, "0 %", {0, -470}, {400, 80}, 56);
    percent->color = kPlum;

    canvas->gameObject()->AddComponent<SplashObj>();
    // The splash loader: the promoted animations are fetched and decoded while the bar fills.
    GameObject* loader = GameObject::Create("SplashLoader");
    auto* promo = loader->AddComponent<GifCrossPromotionHandler_ZPK>();
    promo->player = loader->AddComponent<GifPlayer>();
    promo->SplashLoadCrossPromotion = true;
    promo->logOn = Settings::Current().logOn();
    promo->splashSlider = fill;
    promo->FilVal = percent;
    promo->SceneName = "1.Mainmenu";
    AddSoundManager();
    AddAchievementPieces(canvas, kSplashScene);
}

}  // namespace ws
