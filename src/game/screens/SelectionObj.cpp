/*
 * Drives the character carousel and opens its locks. Awake plays the first step, so the opening
 * set arrives by the same path as later ones, and Start then compares stored progress with what
 * the locks need. An arrow tap turns the arrows off and starts Step, which moves `counter`, swaps
 * the sets between two timed waits and turns the arrows on again. A pick is left in GameManager
 * before the loading scene is requested.
 */
#include "game/screens/SelectionObj.h"

#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/screens/TotalVideoS_Check.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Preferences.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/ads/AssignAdIds_ZPK.h"
#include "services/ads/RewardVideoAdCaller_ZPK.h"

namespace ws {

namespace {

// Resting and off-screen anchor positions: the right sets leave to x 600, the left ones to x -600,
// and both come back to x 0 at their own height.
constexpr Vec2 kRightOut{600, -297}, kRightIn{0, -297};
constexpr Vec2 kLeftOut{-600, 454}, kLeftIn{0, 454};

// `slot` indexes AllChar, while `set` indexes the icon list that `leftIcon` picks. The first row
// opens slot 6 and marks All_LIcons[4].
struct AchievementUnlock {
    const char* key;
    int slot;
    const keys::IntKey* badge;
    bool leftIcon;
    int set;
};
const AchievementUnlock kAchievementUnlocks[] = {
    {keys::kAllTools, 6, &keys::Pandaa, true, 4},
    {keys::kGameWin, 4, &keys::Llaa, false, 5},
    {keys::kSharePhotos, 3, &keys::Hiipp, true, 5},
};

}  // namespace

// `counter` starts at -1, so one step to the right lands on set 0.
void SelectionObj::Awake() { RightBtn(); }

void SelectionObj::Start() {
    EvaluateLocks();
    if (auto* ads = AssignAdIds_ZPK::instance.get()) ads->HideBanner();
}

void SelectionObj::EvaluateLocks() {
    for (GameObject* lock : AllChar) {
        if (!lock) continue;
        auto* check = lock->GetComponent<TotalVideoS_Check>();
        // A lock without the component needs 0 videos, and the default count of 0 already meets
        // that.
        const int total = check ? check->TotalNum : 0;
        if (Prefs::GetInt(keys::LockKey(lock->name(), keys::LockPart::Videos), 0) >= total) Unlock(lock);
    }
    for (const AchievementUnlock& a : kAchievementUnlocks) {
        // Progress of exactly 50 is enough; 49.9 is not.
        if (Prefs::GetFloat(keys::AchievementKey(a.key, keys::AchievementPart::Progress), 0) < 50) continue;
        if (a.slot < static_cast<int>(AllChar.size())) Unlock(AllChar[static_cast<size_t>(a.slot)]);
        // The unlock above runs on every evaluation, but the stored flag lets the badge be raised
        // just once.
        if (a.badge->Get() != 0) continue;
        a.badge->Set(1);
        const auto& icons = a.leftIcon ? All_LIcons : All_RIcons;
        if (a.set < static_cast<int>(icons.size())) SetBadge(icons[static_cast<size_t>(a.set)].get(), true);
    }
}

void SelectionObj::Unlock(GameObject* overlay) {
    if (overlay) RewardVideoAdCaller_ZPK::UnlockItem(overlay);
}

void SelectionObj::SetBadge(Image* icon, bool on) {
    // The badge is the child at index 2, so an icon with fewer than three children has none to
    // switch.
    if (!icon || icon->transform()->childCount() <= 2) return;
    icon->transform()->GetChild(2)->gameObject()->SetActive(on);
}

void SelectionObj::SetArrows(bool on) {
    for (const Ref<Button>& b : ArrowsBtn)
        if (b) b->SetInteractable(on);
}

void SelectionObj::RightBtn() {
    // Turned off before the coroutine starts, so a second tap cannot move `counter` while a step
    // is still waiting.
    SetArrows(false);
    StartCoroutine(OnRightArrow());
}

void SelectionObj::LeftBtn() {
    SetArrows(false);
    StartCoroutine(OnLeftArrow());
}

// The two directions share one sequence; the wrap bounds are the six sets, not the arrays.
Task SelectionObj::OnRightArrow() { return Step(+1); }
Task SelectionObj::OnLeftArrow() { return Step(-1); }

Task SelectionObj::Step(int direction) {
    counter += direction;
    // Right from 5 gives 6 and wraps to 0; left from 0 gives -1 and wraps to 5.
    if (counter > kSets - 1) counter = 0;
    if (counter < 0) counter = kSets - 1;
    auto icon = [](const std::vector<Ref<Image>>& icons, int k) -> Image* {
        return k >= 0 && k < static_cast<int>(icons.size()) ? icons[static_cast<size_t>(k)].get() : nullptr;
    };
    // Arriving at an earned character's set retires its new badge.
    if (counter == 5) {
        // Set 5 can hold a badge on either side, set 4 on the left alone, matching the rows of
        // kAchievementUnlocks.
        SetBadge(icon(All_RIcons, 5), false);
        SetBadge(icon(All_LIcons, 5), false);
    } else if (counter == 4) {
        SetBadge(icon(All_LIcons, 4), false);
    }
    // The previous index is not kept, so all sets are sent out, whichever was showing.
    for (const Ref<RectTransform>& g : Right_Sets)
        if (g) tween::JumpAnchorPos(g.get(), kRightOut, 2, 1, 0.2f);
    for (const Ref<RectTransform>& g : Left_Sets)
        if (g) tween::JumpAnchorPos(g.get(), kLeftOut, 2, 1, 0.2f);
    for (const auto* icons : {&All_RIcons, &All_LIcons})
        for (const Ref<Image>& i : *icons)
            if (i) tween::Fade(i.get(), 0, 0.15f);
    // As long as the jump out. The 0.15 s fades have ended by then, so they do not compete with
    // the fade in below.
    co_await WaitSeconds(0.2f);

    if (Image* r = icon(All_RIcons, counter)) tween::Fade(r, 0.85f, 0.3f);
    if (Image* l = icon(All_LIcons, counter)) tween::Fade(l, 0.85f, 0.3f);
    for (const auto* sets : {&Right_Sets, &Left_Sets})
        for (const Ref<RectTransform>& g : *sets)
            if (g) g->gameObject()->SetActive(false);
    // The wrap above keeps `counter` within 0 to 5, so the cast cannot turn a negative into a huge
    // index.
    const size_t k = static_cast<size_t>(counter);
    if (k < Right_Sets.size() && Right_Sets[k]) {
        Right_Sets[k]->gameObject()->SetActive(true);
        tween::JumpAnchorPos(Right_Sets[k].get(), kRightIn, 2, 1, 0.4f);
    }
    if (k < Left_Sets.size() && Left_Sets[k]) {
        Left_Sets[k]->gameObject()->SetActive(true);
        tween::JumpAnchorPos(Left_Sets[k].get(), kLeftIn, 2, 1, 0.4f);
    }
    // The arrows stay off until the 0.4 s jump in is over, about 0.6 s after the tap.
    co_await WaitSeconds(0.4f);
    SetArrows(true);
}

void SelectionObj::CharClick(int i) {
    auto& gm = GameManager::Instance();
    gm.SelectedChar = i;
    // A stored value other than 1, including an unset one that reads differently, leads to the
    // tutorial.
    gm.SceneName = keys::Firs.Get() == 1 ? "3.WorkingScene" : "3.TutorialWorkingScene";
    SceneManager::LoadScene("LoadingScene");
}

void SelectionObj::MiniGameClick() { SceneManager::LoadScene("MiniGame"); }

void SelectionObj::AchClick() {
    if (AchPanel) AchPanel->SetActive(true);
}

}  // namespace ws
