#include <string>

#include "game/screens/FinalObj.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/AchievementPieces.h"
#include "scenes/BackKeyPieces.h"
#include "scenes/FlowBuild.h"
#include "scenes/FlowHome.h"
#include "scenes/FlowPieces.h"
#include "scenes/GameScenes.h"
#include "ui/BtnAnim.h"

namespace ws {
namespace {

// In the order the picker shows them.
constexpr const char* kFrames[6] = {"flowers", "stars", "hearts", "balloons", "rainbow", "bubbles"};

// The frame picker: six thumbnails on a strip, each taking the photo with its frame.
GameObject* FramePicker(RectTransform* canvas, FinalObj* final) {
    using namespace flowbuild;
    Image* bar = UiImage("Framepanel", canvas, "art/final/frame_picker_bar.png", {0, -540}, {1040, 240});
    for (int i = 0; i < 6; ++i) {
        const std::string thumb = std::string("art/final/thumb_") + kFrames[i] + ".png";
        const std::string name = std::string("Thumb_") + kFrames[i];
        Button* b = UiButton(name.c_str(), bar->transform(), thumb.c_str(),
                             {-460.0f + 184.0f * static_cast<float>(i), 0}, {160, 160});
        b->Bind("FinalObj.Frames_Click", i, [final, i] { final->Frames_Click(i); });
    }
    bar->gameObject()->SetActive(false);
    return bar->gameObject();
}

// The preview: the photo shows through the card's hole; the card scales in when a photo is taken.
GameObject* PreviewPanel(RectTransform* canvas, FinalObj* final) {
    using namespace flowbuild;
    RectTransform* panel = UiObject("PicPanel", canvas);
    panel->Stretch();
    RectTransform* card = UiObject("PreviewCard", panel, {0, 100}, {800, 1000});
    // The hole is 680 x 740 with its centre 70 above the card's; the screen's 9:16 fits its height.
    final->PicCapture = UiObject("PicCapture", card, {0, 70}, {416, 740})->gameObject()->AddComponent<Image>();
    final->PicCapture->raycastTarget = false;
    UiImage("Card", card, "art/final/preview_card.png", {0, 0}, {800, 1000});
    UiButton("CrossBtn", card, "art/common/btn_close.png", {360, 460}, {140, 140}, "FinalObj.CrossClick",
             [final] { final->CrossClick(); });
    panel->gameObject()->SetActive(false);
    return panel->gameObject();
}

}  // namespace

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
    // The character's own scale in the frame is fixed; the frame is enlarged so it fills it.
    final->CharObj->SetLocalScale({2.3f, 2.3f, 1});
    final->AdsObj = InactiveObject("AdsObj");
    for (const char* f : kFrames) final->FramesSp.push_back(Sprite::FromAsset(std::string("art/final/frame_") + f + ".png"));
    final->Frame = UiImage("Frame", canvas, "art/final/frame_flowers.png", {0, 0}, {1080, 1920});
    final->Frame->gameObject()->SetActive(false);  // until a frame is picked

    RectTransform* photo = UiObject("PhotoPanel", canvas);
    photo->Stretch();
    final->PhotoPanel = photo->gameObject();
    UiButton("ReplayBtn", photo, "art/final/btn_replay.png", {-300, -780}, {200, 200}, "FinalObj.ReplayClick",
             [final] { final->ReplayClick(); });
    Button* cam = UiButton("CamBtn", photo, "art/final/btn_camera.png", {0, -780}, {200, 200}, "FinalObj.PicTake",
                           [final] { final->PicTake(); });
    cam->gameObject()->AddComponent<BtnAnim>()->val = 0.08f;
    final->CamBtn = cam->gameObject();
    Button* go = UiButton("GoBtn", photo, "art/final/btn_go.png", {300, -780}, {240, 240}, "FinalObj.GoClick",
                          [final] { final->GoClick(); });
    go->gameObject()->AddComponent<BtnAnim>()->val = 0.08f;

    final->Framepanel = FramePicker(canvas, final);
    final->PicPanel = PreviewPanel(canvas, final);
    auto* shutter = final->gameObject()->AddComponent<AudioSource>();
    shutter->clip = AudioClip::Load("sounds/shutter.ogg");
    final->CamPic = shutter;

    HomeClick* home = AddHomeButtons(canvas, false);
    AddSoundManager(nullptr, {540, 1000, -1}, 100);
    AchievementPieces pieces = AddAchievementPieces(canvas, "5.FinalScene");
    final->AchPanel = pieces.listPanel;
    BindAchievementsButton(pieces, "FinalObj.AchClick", [final] { final->AchClick(); });
    AddBackKey(home, &pieces)->panels.push_back(PanelClosedBy(final->PicPanel, "CrossBtn"));
}

}  // namespace ws
