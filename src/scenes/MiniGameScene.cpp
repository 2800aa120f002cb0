#include <string>
#include <utility>

#include "game/screens/ChallengeControl.h"
#include "game/screens/GameController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/AdPieces.h"
#include "scenes/AchievementPieces.h"
#include "scenes/BackKeyPieces.h"
#include "scenes/FlowBuild.h"
#include "scenes/FlowPieces.h"
#include "scenes/GameScenes.h"
#include "scenes/MiniGameChallenges.h"
#include "ui/BtnAnim.h"

namespace ws {
namespace {

using namespace flowbuild;
using minigame::kPictureSize;

// Canvas layout, from the centre, y up: lives and progress on top, the two pictures, then the
// back and hint buttons.
constexpr float kTopRow = 875;
constexpr Vec2 kFirstAt{0, 410};
constexpr Vec2 kSecondAt{0, -390};
constexpr float kBottomRow = -870;

// Picture pixels (top-left origin, y down) to a point from the picture's centre, y up.
Vec2 FromCentre(Vec2 px) { return {px.x - kPictureSize.x * 0.5f, kPictureSize.y * 0.5f - px.y}; }

// A touch area with no picture of its own: what it covers is what the child taps.
Button* TapArea(const char* name, Transform* parent, Vec2 pos, Vec2 size) {
    RectTransform* rt = UiObject(name, parent, pos, size);
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->color.a = 0;
    auto* b = rt->gameObject()->AddComponent<Button>();
    b->targetGraphic = img;
    return b;
}

struct Shared {
    GameController* game;
    Image* bar;
    Text* barText;
    Text* popText;
    GameObject* congPanel;
};

// One picture of a challenge: the miss area under six spots, each spot with its hidden mark.
void AddPicture(const char* name, Transform* challenge, const minigame::Challenge& c, bool second,
                ChallengeControl* control, const Shared& s) {
    Image* pic = UiImage(name, challenge, second ? c.second : c.first, second ? kSecondAt : kFirstAt, kPictureSize);
    Button* miss = TapArea("Miss", pic->transform(), {0, 0}, kPictureSize);
    GameController* game = s.game;
    miss->Bind("GameController.Wrng_CLick", [game] { game->Wrng_CLick(); });
    game->AllBtns.push_back(miss);
    for (int i = 0; i < ChallengeControl::kSpots; ++i) {
        const minigame::Difference& d = c.spots[static_cast<size_t>(i)];
        const minigame::SpotRect r = minigame::TouchRect(d);
        const Vec2 centre = FromCentre(r.centre());
        const std::string spotName = "Spot" + std::to_string(i);
        Button* spot = TapArea(spotName.c_str(), pic->transform(), centre, r.size());
        spot->Bind("ChallengeControl.BtnClick", i, [control, i] { control->BtnClick(i); });
        // The ring sits on the object where this picture shows it.
        Image* mark = UiImage("Mark", spot->transform(), "art/minigame/spot_mark.png",
                              FromCentre(second ? d.second : d.first) - centre, {2 * d.r, 2 * d.r});
        mark->transform()->SetLocalScale({0, 0, 0});
        game->All_Imgs.push_back(mark->transform());
        game->AllBtns.push_back(spot);
        (second ? control->All_ChallBtms : control->All_TargetBtns)[static_cast<size_t>(i)] = spot;
    }
}

void AddChallenges(RectTransform* all, const Shared& s) {
    for (const minigame::Challenge& c : minigame::Challenges()) {
        // Every challenge has the same name, so a path reaches the one dealt.
        RectTransform* root = UiObject("Challenge", all);
        root->Stretch();
        auto* control = root->gameObject()->AddComponent<ChallengeControl>();
        control->fillImage = s.bar;
        control->BarText = s.barText;
        control->PopText = s.popText;
        control->CongPanel = s.congPanel;
        AddPicture("First", root, c, false, control, s);
        AddPicture("Second", root, c, true, control, s);
        root->gameObject()->SetActive(false);
        s.game->All_Challenges.push_back(root->gameObject());
    }
}

Image* FilledImage(const char* name, Transform* parent, const char* asset, Vec2 pos) {
    Image* img = UiImage(name, parent, asset, pos);
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    img->fillAmount = 0;
    return img;
}

// The result: a veil that takes every tap, the card with its headline, the win and loss parts
// and the two ways on. Starts shrunk to nothing, as the result pops it in.
void AddResultPanel(RectTransform* canvas, GameController* game) {
    RectTransform* panel = UiObject("CongPanel", canvas);
    panel->Stretch();
    auto* veil = panel->gameObject()->AddComponent<Image>();
    veil->color = {kPlum.r, kPlum.g, kPlum.b, 0.45f};
    Image* card = UiImage("Card", panel, "art/minigame/result_panel.png", {0, 60});
    game->PopText = UiText("PopText", card->transform(), "", {0, 250}, {820, 130}, 76);
    game->Cong = UiImage("Cong", card->transform(), "art/minigame/result_win.png", {0, 10})->gameObject();
    game->FailText = UiImage("FailText", card->transform(), "art/minigame/result_loss.png", {0, 20})->gameObject();
    game->FailText->SetActive(false);
    // Each part sounds as the panel shows it: a jingle for a win, a gentle tune for a loss.
    for (auto [part, clip] : {std::pair{game->Cong, "sounds/win.ogg"}, std::pair{game->FailText, "sounds/lose.ogg"}}) {
        auto* sound = part->AddComponent<AudioSource>();
        sound->clip = AudioClip::Load(clip);
        sound->playOnAwake = true;
    }
    UiButton("RetryBtn", card->transform(), "art/minigame/btn_retry.png", {-180, -290}, {200, 200},
             "GameController.Retry_Click", [game] { game->Retry_Click(); });
    UiButton("GoBtn", card->transform(), "art/minigame/btn_go.png", {180, -290}, {200, 200}, "GameController.GO_Click",
             [game] { game->GO_Click(); });
    panel->SetLocalScale({0, 0, 0});
    panel->gameObject()->SetActive(false);
    game->CongPanel = panel->gameObject();
}

}  // namespace

void BuildMiniGameScene() {
    MainCamera();
    RectTransform* canvas = MakeCanvas();
    auto* game = GameObject::Create("GameController")->AddComponent<GameController>();
    game->Bg = Backdrop(canvas, "art/minigame/bg_1.png");
    for (const char* bg : {"art/minigame/bg_1.png", "art/minigame/bg_2.png", "art/minigame/bg_3.png"})
        game->Bg_Sp.push_back(Sprite::FromAsset(bg));

    RectTransform* top = UiObject("TopBar", canvas);
    top->Stretch();
    UiImage("HeartEmpty", top, "art/minigame/heart_empty.png", {-410, kTopRow});
    game->Heart = FilledImage("Heart", top, "art/minigame/heart_full.png", {-410, kTopRow});
    UiImage("ProgressFrame", top, "art/minigame/progress_frame.png", {130, kTopRow});
    Image* bar = FilledImage("Progress", top, "art/minigame/progress_fill.png", {130, kTopRow});
    Text* barText = UiText("BarText", top, "0 / 6", {130, kTopRow}, {300, 70}, 48);

    // Built after the pictures so that it lies over them, but its fields are needed first.
    RectTransform* challenges = UiObject("Challenges", canvas);
    challenges->Stretch();

    RectTransform* bottom = UiObject("BottomBar", canvas);
    bottom->Stretch();
    Button* back = UiButton("BackBtn", bottom, "art/characters/icons/fox.png", {-410, kBottomRow}, {150, 150},
                            "GameController.GO_Click", [game] { game->GO_Click(); });
    Button* hint = UiButton("HintBtn", bottom, "art/minigame/btn_hint.png", {410, kBottomRow}, {160, 160},
                            "GameController.HintBtn_Click", [game] { game->HintBtn_Click(); });
    hint->gameObject()->AddComponent<BtnAnim>()->val = 0.06f;

    // While a hint shows nothing under it can be tapped; the bulb glows.
    RectTransform* hintPanel = UiObject("HintPanel", canvas);
    hintPanel->Stretch();
    hintPanel->gameObject()->AddComponent<Image>()->color.a = 0;
    UiImage("Glow", hintPanel, "art/minigame/hint_glow.png", {410, kBottomRow}, {300, 300})->color.a = 0.6f;
    hintPanel->gameObject()->SetActive(false);
    game->HintPanel = hintPanel->gameObject();

    AddResultPanel(canvas, game);
    AddChallenges(challenges, {game, bar, barText, game->PopText, game->CongPanel});
    game->AllBtns.push_back(back);
    game->AllBtns.push_back(hint);

    // Interstitial callers: on leaving, and with each hint.
    game->Adscal = AddAdsCaller("Adscal", nullptr, Adspref::GameEnd);
    game->AdObj = AddAdsCaller("AdObj", nullptr, Adspref::GamePause);

    AddSoundManager();
    AddAchievementPieces(canvas, "MiniGame");
    // Back leaves for the animals, from the result card too.
    AddBackKey(back)->panels.push_back(PanelClosedBy(game->CongPanel, "GoBtn"));
}

}  // namespace ws
