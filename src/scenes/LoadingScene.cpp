/*
 * Builds the loading screen: a progress bar with its percentage, a hidden tap-to-continue picture
 * and a framed promotion. One handler component is given all of these and runs the screen through
 * them, and a touch on the full-screen button calls its LoadNextScene. The order in which the
 * canvas children are made matters, since later ones lie above earlier ones and get the touch
 * first.
 */
#include "game/flow/LoadingHandeler_ZPK.h"
#include "platform/core/GameObject.h"
#include "platform/services/GifPlayer.h"
#include "platform/services/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/AchievementPieces.h"
#include "scenes/FlowBuild.h"
#include "scenes/FlowPieces.h"
#include "scenes/GameScenes.h"
#include "services/promo/GifCrossPromotionHandler_ZPK.h"
#include "services/promo/LoadScreenWithNativeAd_ZPK.h"
#include "ui/BtnAnim.h"

namespace ws {

namespace {

// The animated promotion in display mode: a framed picture that plays a promoted app's
// animation and opens its store page (behind the grown-ups' check) when touched.
GameObject* AddGifPromotion(RectTransform* canvas) {
    using namespace flowbuild;
    // Clear of the screen's middle, where a tap means "go on".
    Image* frame = UiImage("GifItem", canvas, "art/splash/promo_frame.png", {0, 440}, {560, 560});
    // UiImage switches touches off, and here the frame itself is the button.
    frame->raycastTarget = true;
    Button* button = frame->gameObject()->AddComponent<Button>();
    Image* picture = UiImage("Gif", frame->transform(), "art/splash/promo_frame.png", {0, 0}, {490, 490});
    // The frame art only satisfies UiImage; it is cleared so that the picture stays without a
    // sprite until the player supplies one. The explicit size means the art's own size is never
    // used.
    picture->sprite = nullptr;
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    auto* player = picture->gameObject()->AddComponent<GifPlayer>();
    player->image = picture;
    frame->gameObject()->SetActive(false);

    // The promotion's handler sits on an object of its own, because the frame starts inactive and
    // a component on it would be inactive too.
    auto* promo = UiObject("GifPromo", canvas)->gameObject()->AddComponent<GifCrossPromotionHandler_ZPK>();
    promo->player = player;
    promo->logOn = Settings::Current().logOn();
    promo->PromoImage = frame->gameObject();
    // No listener is bound in this function; the button is handed to the promotion's handler
    // instead.
    promo->PlayBtn = button;
    return frame->gameObject();
}

}  // namespace

void BuildLoadingScene() {
    using namespace flowbuild;
    MainCamera();
    RectTransform* canvas = MakeCanvas();
    Backdrop(canvas, "art/splash/loading_backdrop.png");
    GameObject* loading = UiObject("Loading", canvas, {0, -560}, {800, 200})->gameObject();
    UiImage("BarFrame", loading->transform(), "art/splash/loading_bar_frame.png", {0, 0}, {800, 80});
    Image* fill = UiImage("BarFill", loading->transform(), "art/splash/loading_bar_fill.png", {0, 0}, {768, 48});
    // A filled image is drawn only up to its fill amount, so 0 starts the bar empty. At 768 x 48
    // inside the 800 x 80 frame, it leaves a border of 16 on each side.
    fill->type = Image::Type::Filled;
    fill->fillAmount = 0;
    Text* percent = UiText("Percent", loading->transform(), "0%", {0, 90}, {400, 80}, 56);

    // The whole screen is the tap-to-continue button; its picture shows once loading is done.
    RectTransform* tapRt = UiObject("TapToContinue", canvas, {0, 0}, {1080, 1920});
    auto* touch = tapRt->gameObject()->AddComponent<Image>();
    // The image is invisible, but the button needs a graphic to receive touches over the whole
    // screen.
    touch->color = Color::Clear();
    auto* button = tapRt->gameObject()->AddComponent<Button>();
    auto* handler = tapRt->gameObject()->AddComponent<LoadingHandeler_ZPK>();
    button->Bind("LoadingHandeler_ZPK.LoadNextScene", [handler] { handler->LoadNextScene(); });

    // Takes the same place as the loading group, at y = -560, so one is meant to replace the
    // other. Its pictures catch no touches, which leaves them to the full-screen button.
    GameObject* tapGroup = UiObject("TapGroup", tapRt, {0, -560}, {300, 300})->gameObject();
    Image* playPic = UiImage("Play", tapGroup->transform(), "art/splash/tap_play.png", {0, 0}, {300, 300});
    playPic->gameObject()->AddComponent<BtnAnim>()->val = 0.08f;
    UiImage("Hand", tapGroup->transform(), "art/splash/tap_hand.png", {140, -110}, {200, 220});
    tapGroup->SetActive(false);

    // Above the tap-to-continue button, so a touch on the animation reaches its own button.
    GameObject* gif = AddGifPromotion(canvas);

    // The handler was added early so that the button could be bound to it; its references are
    // filled in only now, when every object they point to exists.
    handler->sceneUnloking = SceneUnlocking::FromSceneString;
    handler->slider = fill;
    handler->sliderText = percent;
    handler->gifItem = gif;
    handler->loadingGroup = loading;
    handler->tapToContinueGroup = tapGroup;

    UiObject("NativeAd", canvas, {0, 0}, {10, 10})->gameObject()->AddComponent<LoadScreenWithNativeAd_ZPK>();
    // The default burst position and scale suit the default camera that MainCamera made above.
    AddSoundManager();
    AddAchievementPieces(canvas, "LoadingScene");
}

}  // namespace ws
