#include <string>

#include "game/flow/GameManager.h"
#include "game/screens/FinalObj.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/AdPieces.h"
#include "scenes/AchievementPieces.h"
#include "scenes/BackKeyPieces.h"
#include "scenes/FlowBuild.h"
#include "scenes/FlowHome.h"
#include "scenes/FlowPieces.h"
#include "scenes/GameScenes.h"
#include "services/capture/GeneralScript.h"
#include "services/capture/ShareScreenScript_ZPK.h"
#include "services/capture/TakeImg.h"
#include "ui/BtnAnim.h"

namespace ws {
namespace {

using namespace flowbuild;

// In the order the picker shows them.
constexpr const char* kFrames[6] = {"flowers", "stars", "hearts", "balloons", "rainbow", "bubbles"};

Button* Breathing(Button* b) {
    b->gameObject()->AddComponent<BtnAnim>()->val = 0.08f;
    return b;
}

// The frame picker: six thumbnails on a strip, each taking the photo with its frame.
GameObject* FramePicker(RectTransform* canvas, FinalObj* final) {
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

// The preview: a white-bordered photo card that pops in, the photo showing through its 9:16
// hole, with the save-to-gallery and share-this-photo buttons under it.
GameObject* PreviewPanel(RectTransform* canvas, FinalObj* final, GeneralScript* shots) {
    RectTransform* panel = UiObject("PicPanel", canvas);
    panel->Stretch();
    // The dimmed screen takes the touches meant for what lies under the preview.
    Image* dim = panel->gameObject()->AddComponent<Image>();
    dim->color = Color(0.29f, 0.17f, 0.31f, 0.55f);
    RectTransform* card = UiObject("PreviewCard", panel, {0, 110}, {640, 1120});
    card->SetLocalScale({0, 0, 1});
    // The hole is 540 x 960, 50 from the card's top, left and right.
    final->PicCapture = UiObject("PicCapture", card, {0, 30}, {540, 960})->gameObject()->AddComponent<Image>();
    final->PicCapture->raycastTarget = false;
    UiImage("Card", card, "art/final/preview_card.png", {0, 0}, {640, 1120});
    UiButton("CrossBtn", card, "art/common/btn_close.png", {300, 540}, {140, 140}, "FinalObj.CrossClick",
             [final] { final->CrossClick(); });
    auto* saver = panel->gameObject()->AddComponent<TakeImg>();
    UiButton("SaveBtn", panel, "art/final/btn_save.png", {-150, -570}, {200, 200}, "TakeImg.SaveClick",
             [saver] { saver->SaveClick(); });
    UiButton("ShareThisBtn", panel, "art/final/btn_share.png", {150, -570}, {200, 200}, "GeneralScript.ShareAutoImage",
             [shots] { shots->ShareAutoImage(); });
    panel->gameObject()->SetActive(false);
    return panel->gameObject();
}

// The buttons under the photo: share a fresh picture, take a photo, and done.
GameObject* PhotoButtons(Transform* controls, FinalObj* final) {
    RectTransform* photo = UiObject("PhotoPanel", controls);
    photo->Stretch();
    UiButton("ShareBtn", photo, "art/final/btn_share.png", {-330, -790}, {200, 200}, "FinalObj.ShareAutoImage",
             [final] { final->ShareAutoImage(); });
    // The camera sits where the verdict's go button was, so a tap too many opens the picker.
    Button* cam = Breathing(UiButton("CamBtn", photo, "art/final/btn_camera.png", {0, -800}, {240, 240},
                                     "FinalObj.PicTake", [final] { final->PicTake(); }));
    final->CamBtn = cam->gameObject();
    Breathing(UiButton("DoneBtn", photo, "art/final/btn_go.png", {330, -790}, {220, 220}, "FinalObj.CongClick",
                       [final] { final->CongClick(); }));
    return photo->gameObject();
}

// The congratulation card and the ways on: back to the animals (the animal just styled), play
// again, share, rate.
GameObject* CongratsPanel(RectTransform* canvas, FinalObj* final) {
    RectTransform* panel = UiObject("FinalPanel", canvas);
    panel->Stretch();
    // Over the frame's top, clear of the styled head.
    Image* card = UiImage("Congrats", panel, "art/final/congrats_panel.png", {0, 700}, {900, 700});
    card->transform()->SetLocalScale({0.5f, 0.5f, 1});
    UiText("Well", card->transform(), "Well done!", {0, -80}, {700, 200}, 110);
    const std::string icon = AnimalIcon(GameManager::Instance().SelectedChar);
    Breathing(UiButton("AnimalsBtn", panel, icon.c_str(), {-336, -790}, {200, 200}, "FinalObj.GoClick",
                       [final] { final->GoClick(); }));
    UiButton("ReplayBtn", panel, "art/final/btn_replay.png", {-112, -790}, {200, 200}, "FinalObj.ReplayClick",
             [final] { final->ReplayClick(); });
    Button* share = UiButton("ShareBtn", panel, "art/final/btn_share.png", {112, -790}, {200, 200});
    auto* sharer = share->gameObject()->AddComponent<ShareScreenScript_ZPK>();
    share->Bind("ShareScreenScript_ZPK.ShareScreenShot", [sharer] { sharer->ShareScreenShot(); });
    UiButton("RateBtn", panel, "art/final/btn_rate.png", {336, -790}, {200, 200}, "FinalObj.RateUSClick",
             [final] { final->RateUSClick(); });
    panel->SetLocalScale({0, 0, 1});
    panel->gameObject()->SetActive(false);
    return panel->gameObject();
}

}  // namespace

// The character is held in canvas units here (scaled into its frame), so the world camera shows
// exactly the canvas: one world unit is one canvas unit, and the backdrop is a world sprite
// behind the character.
void BuildFinalScene() {
    MainCamera({540, 960, -10}, 960);
    WorldBackdrop("art/final/backdrop.png", {540, 960, 5}, 100);

    RectTransform* canvas = MakeCanvas();
    auto* shots = GameObject::Create("GeneralScript")->AddComponent<GeneralScript>();
    auto* final = GameObject::Create("FinalObj")->AddComponent<FinalObj>();
    final->CharObj = UiObject("CharObj", canvas, {0, -40}, {700, 1000});
    // The character's own scale in the frame is fixed; the frame is enlarged so it fills it.
    final->CharObj->SetLocalScale({2.3f, 2.3f, 1});
    final->AdsObj = AddAdsCaller("AdsObj", nullptr, Adspref::GameEnd, true);
    for (const char* f : kFrames) final->FramesSp.push_back(Sprite::FromAsset(std::string("art/final/frame_") + f + ".png"));
    final->Frame = UiImage("Frame", canvas, "art/final/frame_flowers.png", {0, 0}, {1080, 1920});
    final->Frame->gameObject()->SetActive(false);  // until a frame is picked

    // Everything a finger presses on this screen, hidden for the frames the pictures are read.
    RectTransform* controls = UiObject("Controls", canvas);
    controls->Stretch();
    final->PhotoHide = controls->gameObject();
    final->PhotoPanel = PhotoButtons(controls, final);
    HomeClick* home = AddHomeButtons(controls, false);
    final->FinalPanel = CongratsPanel(canvas, final);
    final->Framepanel = FramePicker(canvas, final);
    final->PicPanel = PreviewPanel(canvas, final, shots);
    auto* shutter = final->gameObject()->AddComponent<AudioSource>();
    shutter->clip = AudioClip::Load("sounds/shutter.ogg");
    final->CamPic = shutter;

    AddSoundManager(nullptr, {540, 1000, -1}, 100);
    AchievementPieces pieces = AddAchievementPieces(canvas, "5.FinalScene");
    final->AchPanel = pieces.listPanel;
    if (pieces.button) pieces.button->transform()->SetParent(controls, false);
    BindAchievementsButton(pieces, "FinalObj.AchClick", [final] { final->AchClick(); });
    BackKeyHandler* back = AddBackKey(home, &pieces);
    back->panels.push_back({final->Framepanel, nullptr});  // the picker has no cross: back hides it
    back->panels.push_back(PanelClosedBy(final->PicPanel, "CrossBtn"));
}

}  // namespace ws
