/*
 * Builds a test scene from a table: each row becomes a caption, a button that counts its taps, and
 * a lock laid over that button's right edge. AddLock gives the lock an interstitial or a rewarded
 * video caller, as the row says, and binds the lock's press to it. The lock's component does the
 * blocking and unlocking; the items know nothing of it.
 */
#include "scenes/AdLocksLab.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/FlowBuild.h"
#include "services/ads/DestroyableAdCallers.h"

namespace ws {

namespace {

// `interstitial` decides which of the last two fields counts; the other is left at its zero value
// and is not read.
struct LockRow {
    const char* item;     // the locked button
    // Lock names must stay distinct, or two locks would share one stored state.
    const char* lock;     // its lock, whose name keys what is stored
    const char* caption;  // what opens it
    bool interstitial;
    RewardedVideoType video;
    InterstitialAdType ad;
};

constexpr LockRow kRows[] = {
    {"CountItem", "CountLock", "three videos", false, RewardedVideoType::VideoCountUnlock, {}},
    {"VisitItem", "VisitLock", "a video, this visit", false, RewardedVideoType::TempUnlock, {}},
    {"KeepItem", "KeepLock", "a video, for good", false, RewardedVideoType::PremanentUnlock, {}},
    {"AdVisitItem", "AdVisitLock", "an ad, this visit", true, {}, InterstitialAdType::TempUnlock},
    {"AdKeepItem", "AdKeepLock", "an ad, for good", true, {}, InterstitialAdType::PermanentUnlock},
};
// Keep in step with the "three videos" caption, which is plain text.
constexpr int kCountLockVideos = 3;

void AddLock(Button* item, const LockRow& row) {
    using namespace flowbuild;
    // Built inactive: the lock's enabling is what blocks the item, once it is set up.
    Button* lock = UiButton(row.lock, item->transform(), "art/selection/lock_overlay.png", {330, 0}, {150, 150});
    GameObject* go = lock->gameObject();
    go->SetActive(false);
    if (row.interstitial) {
        auto* caller = go->AddComponent<DestroyableInterstitialAdCaller_ZPK>();
        caller->interstitialAdType = row.ad;
        lock->Bind("DestroyableInterstitialAdCaller_ZPK.CallInterstiatialAdForReward",
                   [caller] { caller->CallInterstiatialAdForReward(); });
    } else {
        auto* caller = go->AddComponent<DestroyableRewardedAdCaller_ZPK>();
        caller->rewardedVideoType = row.video;
        // Only the counting lock has a label for its progress; the other video locks leave
        // textToShowCount alone.
        if (row.video == RewardedVideoType::VideoCountUnlock) {
            caller->unLockOnVideoCount = kCountLockVideos;
            Text* count = UiText("Count", lock->transform(), "", {0, -95}, {200, 60}, 40);
            count->color = kPlum;
            caller->textToShowCount = count;
        }
        lock->Bind("DestroyableRewardedAdCaller_ZPK.CallRewardedVideo", [caller] { caller->CallRewardedVideo(); });
    }
    go->SetActive(true);
}

}  // namespace

void RegisterAdLocksLab(Engine& engine) { engine.RegisterScene(kAdLocksLabScene, BuildAdLocksLabScene); }

void BuildAdLocksLabScene() {
    using namespace flowbuild;
    MainCamera();
    RectTransform* canvas = MakeCanvas();
    Backdrop(canvas, "art/selection/backdrop.png");
    UiText("Title", canvas, "Ad locks", {0, 820}, {900, 120}, 80)->color = kPlum;
    for (size_t i = 0; i < std::size(kRows); ++i) {
        const LockRow& row = kRows[i];
        // Rows go down by 270: the first is at 560, the fifth at -520. The caption sits 120 above
        // its item, just clear of the item's half height of 85.
        const float y = 560.0f - 270.0f * static_cast<float>(i);
        UiText("Caption", canvas, row.caption, {-120, y + 120}, {700, 60}, 44)->color = kPlum;
        Button* item = UiButton(row.item, canvas, "art/common/btn_blue.png", {-120, y}, {520, 170});
        Text* label = UiText("Label", item->transform(), "used 0", {0, 0}, {500, 150}, 56);
        label->color = Color::White();
        // The count lives inside the handler, so each item has its own and it starts from 0
        // whenever the scene is built.
        item->Bind("AdLocksLab.Use", [label, uses = 0]() mutable { label->SetText("used " + std::to_string(++uses)); });
        AddLock(item, row);
    }
}

}  // namespace ws
