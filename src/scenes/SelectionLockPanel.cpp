/*
 * Puts together the panel that offers a locked thing for watched videos, and the overlays that
 * open it. Build makes one object tree with a single VideoLockHandle on its root and hands the
 * handle the elements, counts and button it works with. AddLock then hangs an overlay on a button,
 * and its tap calls back into that same handle. Build has to come first, since both other
 * functions take its result. The tap handlers keep plain pointers, so the panel has to live as
 * long as its locks can be tapped.
 */
#include "scenes/SelectionLockPanel.h"

#include "game/screens/TotalVideoS_Check.h"
#include "game/screens/VideoLockHandle.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/BackKeyPieces.h"
#include "scenes/FlowBuild.h"
#include "services/ads/RewardVideoAdCaller_ZPK.h"
#include "ui/BtnAnim.h"
#include "ui/CrossHandleObj.h"

namespace ws::lockpanel {

namespace {

using flowbuild::UiButton;
using flowbuild::UiImage;
using flowbuild::UiObject;

constexpr int kDots = 5;  // more needed videos than this show as numbers only

}  // namespace

// The root carries the veil, the handle and the look together, so switching that one object shows
// or hides the whole panel.
VideoLockHandle* Build(RectTransform* canvas, std::vector<std::pair<std::string, std::string>> faces) {
    // The dim veil takes every tap that misses the card, so nothing behind reacts while it is up.
    RectTransform* root = UiObject("LockPanel", canvas);
    root->Stretch();
    auto* veil = root->gameObject()->AddComponent<Image>();
    // Color takes parts from 0 to 1, hence the division of each byte by 255.
    veil->color = Color{0x4A / 255.0f, 0x2C / 255.0f, 0x4F / 255.0f, 0.55f};
    auto* handle = root->gameObject()->AddComponent<VideoLockHandle>();
    auto* look = root->gameObject()->AddComponent<LockPanelLook>();
    handle->ItemPanel = root->gameObject();
    handle->look = look;

    Image* card = UiImage("LockCard", root, "art/selection/lock_panel.png", {0, 40}, {900, 1000});
    Transform* c = card->transform();
    look->card = c;

    // Category elements, one shown at a time; the character's shows the locked animal's face.
    const char* const arts[VideoLockHandle::kCategories] = {"cat_character", "cat_tools", "cat_items", "cat_dresses",
                                                            "cat_colours"};
    // Both arrays run in step with AllBtns, so index i means the same category in all three. A
    // category added without a picture name would leave a null pointer here, from which
    // std::string cannot be built.
    const char* const names[VideoLockHandle::kCategories] = {"CharElement", "ToolElement", "ItemElement",
                                                             "DressElement", "ColourElement"};
    for (int i = 0; i < VideoLockHandle::kCategories; ++i) {
        Image* e = UiImage(names[i], c, (std::string("art/selection/") + arts[i] + ".png").c_str(), {0, 90}, {300, 300});
        // Element 0, the character's, starts as the one shown, and its Image is the one the look
        // keeps for the faces.
        e->gameObject()->SetActive(i == 0);
        handle->AllBtns.push_back(e->gameObject());
        if (i == 0) look->characterPicture = e;
    }
    look->faces = std::move(faces);

    look->dotWatched = Sprite::FromAsset("art/selection/video_dot_done.png");
    look->dotToWatch = Sprite::FromAsset("art/selection/video_dot_todo.png");
    RectTransform* dots = UiObject("Dots", c, {0, -120}, {600, 100});
    // The centres come out at -240, -120, 0, 120 and 240, even about the row's middle. That holds
    // for five dots only, so a change of kDots needs a new first offset.
    for (int i = 0; i < kDots; ++i) {
        Image* d = UiImage(("Dot" + std::to_string(i)).c_str(), dots, "art/selection/video_dot_todo.png",
                           {-240.0f + 120.0f * static_cast<float>(i), 0}, {100, 100});
        d->gameObject()->SetActive(false);
        look->dots.push_back(d);
    }
    // The counts row centres itself only roughly; dots carry the meaning, numbers back them up.
    Text* count = flowbuild::UiText("Count", c, "0", {-75, -215}, {120, 90}, 72);
    // The two boxes meet near the middle: this one ends at -75 + 60 = -15 and the total begins at
    // 95 - 80 = 15. Aligning the texts towards each other keeps the gap steady however many digits
    // they have.
    count->alignment = TextAnchor::MiddleRight;
    Text* total = flowbuild::UiText("TotalCount", c, "/ 0", {95, -215}, {160, 90}, 72);
    total->alignment = TextAnchor::MiddleLeft;
    handle->Count = count;
    handle->totalCount = total;

    Button* video = UiButton("VideoBtn", c, "art/selection/btn_video.png", {0, -350}, {360, 194});
    auto* caller = video->gameObject()->AddComponent<RewardVideoAdCaller_ZPK>();
    caller->VideoPanel = root->gameObject();
    video->Bind("RewardVideoAdCaller_ZPK.CallRewardedVideo", [caller] { caller->CallRewardedVideo(); });
    video->gameObject()->AddComponent<BtnAnim>()->val = 0.06f;
    handle->VideoBtn = video->gameObject();

    Button* close = UiButton("CloseBtn", c, "art/common/btn_close.png", {390, 400}, {140, 140});
    auto* cross = close->gameObject()->AddComponent<CrossHandleObj>();
    cross->MainPanel = root->gameObject();
    close->Bind("CrossHandleObj.Cross22Btn_Click", [cross] { cross->Cross22Btn_Click(); });

    // Switched off last, once the whole tree is wired.
    root->gameObject()->SetActive(false);
    return handle;
}

// The name has to stay the one Build gives the close button.
BackKeyHandler::Panel ClosedByBack(VideoLockHandle* panel) { return PanelClosedBy(panel->ItemPanel, "CloseBtn"); }

// The overlay is the button's child, so it moves and hides with it. For a character lock the name
// is also the key under which `faces` holds its picture.
GameObject* AddLock(VideoLockHandle* panel, GameObject* button, const std::string& name, const std::string& tag,
                    int videos, LockKind kind, float size, Vec2 at) {
    Button* lock = UiButton(name.c_str(), button->transform(), "art/selection/lock_overlay.png", at, {size, size});
    lock->gameObject()->SetTag(tag);
    lock->gameObject()->AddComponent<TotalVideoS_Check>()->TotalNum = videos;
    // There is no default case: a new LockKind without its own Bind would give an overlay that
    // ignores taps.
    switch (kind) {
        case LockKind::CountsVideos:
            lock->Bind("VideoLockHandle.CharLockClick", [panel] { panel->CharLockClick(); });
            break;
        case LockKind::OneVideo:
            lock->Bind("VideoLockHandle.VideoLockClick", [panel] { panel->VideoLockClick(); });
            break;
        case LockKind::Tool:
            lock->Bind("VideoLockHandle.VideoToolsClick", [panel] { panel->VideoToolsClick(); });
            break;
    }
    // The overlay is a Button of its own and still takes taps; the one below is turned off if the
    // object has one.
    if (auto* b = button->GetComponent<Button>()) b->SetInteractable(false);
    return lock->gameObject();
}

}  // namespace ws::lockpanel
