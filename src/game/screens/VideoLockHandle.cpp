/*
 * Fills and opens the lock panel for the lock that was just pressed. The three click handlers
 * share one path: remember the pressed object in ClickedBtn, hand it to the video button with a
 * reward kind, set up the category or counts, and activate the panel last. LockPanelLook draws the
 * counts as dots and animates the card as it is enabled and disabled.
 */
#include "game/screens/VideoLockHandle.h"

#include "game/flow/Keys.h"
#include "game/screens/TotalVideoS_Check.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/EventSystem.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/ads/RewardVideoAdCaller_ZPK.h"

namespace ws {

namespace {

// The click handlers take no argument, so the lock is read from the event system's current
// selection; without an event system there is none.
GameObject* PressedLock() {
    EventSystem* events = EventSystem::current();
    return events ? events->currentSelectedGameObject() : nullptr;
}

}  // namespace

void LockPanelLook::ShowCount(int watched, int total) {
    // A total of 0, or one larger than the number of dots, hides them all.
    const bool asDots = total > 0 && total <= static_cast<int>(dots.size());
    for (size_t i = 0; i < dots.size(); ++i) {
        Image* dot = dots[i].get();
        if (!dot) continue;
        const int k = static_cast<int>(i);
        dot->gameObject()->SetActive(asDots && k < total);
        dot->sprite = k < watched ? dotWatched : dotToWatch;
        // Centres the row on x 0: with spacing 120, three dots sit at -120, 0 and 120, and two at
        // -60 and 60.
        if (auto* rt = dot->gameObject()->GetTransform<RectTransform>())
            rt->SetAnchoredPosition({(static_cast<float>(k) - static_cast<float>(total - 1) * 0.5f) * dotSpacing, 0});
    }
}

// Scale 0.6 -> 1 with a small overshoot; kept in z so hit tests see a flat, invertible card.
void LockPanelLook::OnEnable() {
    Transform* t = card.get();
    if (!t) return;
    // A pop still running would go on writing the scale against the new one.
    pop_.Kill();
    t->SetLocalScale({0.6f, 0.6f, 1});
    pop_ = tween::Scale(t, Vec3{1, 1, 1}, 0.3f).SetEase(Ease::OutBack);
}

void LockPanelLook::OnDisable() {
    // Closing in mid-pop must not leave the card at a partial scale.
    pop_.Kill();
    if (Transform* t = card.get()) t->SetLocalScale({1, 1, 1});
}

void LockPanelLook::ShowFace(const std::string& lockName) {
    Image* pic = characterPicture.get();
    if (!pic) return;
    // A name not in the list keeps the picture already there; if a name occurs twice, the later
    // entry wins.
    for (const auto& [lock, asset] : faces)
        if (lock == lockName) pic->sprite = Sprite::FromAsset(asset);
}

int VideoLockHandle::CategoryOf(const std::string& tag) {
    // The order is the index order of AllBtns, so "Dresses" shows element 3. The match is exact,
    // including case.
    static const char* const kTags[kCategories] = {"Chars", "Tool", "items", "Dresses", "Colors"};
    for (int i = 0; i < kCategories; ++i)
        if (tag == kTags[i]) return i;
    return -1;
}

// Copies ClickedBtn into the caller, so the handlers must set ClickedBtn first.
void VideoLockHandle::SetReward(int kind) {
    auto* caller = VideoBtn ? VideoBtn->GetComponent<RewardVideoAdCaller_ZPK>() : nullptr;
    if (!caller) return;
    caller->Obj_To_Unlock = ClickedBtn.get();
    caller->RewardInteger = kind;
}

void VideoLockHandle::ShowCategory(int index) {
    // Hiding all first keeps at most one element visible; an index outside the list, such as -1,
    // just hides them.
    for (GameObject* b : AllBtns)
        if (b) b->SetActive(false);
    if (index >= 0 && index < static_cast<int>(AllBtns.size()) && AllBtns[static_cast<size_t>(index)])
        AllBtns[static_cast<size_t>(index)]->SetActive(true);
}

void VideoLockHandle::CharLockClick() {
    ClickedBtn = PressedLock();
    GameObject* lock = ClickedBtn.get();
    if (!lock) return;
    auto* check = lock->GetComponent<TotalVideoS_Check>();
    // The same key that the selection screen compares with TotalNum, so the panel and the unlock
    // agree on the count.
    const int watched = Prefs::GetInt(keys::LockKey(lock->name(), keys::LockPart::Videos), 0);
    const int total = check ? check->TotalNum : 0;
    if (Count) Count->SetText(std::to_string(watched));
    if (totalCount) totalCount->SetText("/ " + std::to_string(total));
    SetReward(RewardVideoAdCaller_ZPK::kCountVideos);
    if (LockPanelLook* l = look.get()) {
        l->ShowCount(watched, total);
        l->ShowFace(lock->name());
    }
    if (ItemPanel) ItemPanel->SetActive(true);
}

void VideoLockHandle::VideoLockClick() {
    // Clears the previous lock's category, so that nothing stale shows if no lock is selected.
    ShowCategory(-1);
    ClickedBtn = PressedLock();
    GameObject* lock = ClickedBtn.get();
    SetReward(RewardVideoAdCaller_ZPK::kUnlockAndClose);
    if (lock) ShowCategory(CategoryOf(lock->tag()));
    // One video opens this kind of lock, hence a single unfilled dot.
    if (LockPanelLook* l = look.get()) l->ShowCount(0, 1);
    if (ItemPanel) ItemPanel->SetActive(true);
}

void VideoLockHandle::VideoToolsClick() {
    ClickedBtn = PressedLock();
    SetReward(RewardVideoAdCaller_ZPK::kToolUnlock);
    // The category is fixed here; the lock's tag is not consulted.
    ShowCategory(2);
    if (LockPanelLook* l = look.get()) l->ShowCount(0, 1);
    if (ItemPanel) ItemPanel->SetActive(true);
}

}  // namespace ws
