/*
 * Keeps an item blocked while its lock object waits for an ad, and frees it once the ad was
 * watched. Enabling a lock reads its stored state and blocks the parent item or leaves it open. An
 * ad request registers the lock as the waiting object, and the ad side answers with a named
 * message that OnMessage turns into the reward step. Stored state is keyed by the lock object's
 * name, so locks with the same name share it.
 */
#include "services/ads/DestroyableAdCallers.h"

#include "game/flow/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/services/Reachability.h"
#include "platform/services/Toast.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/ads/FailureGuard.h"
#include "services/ads/InterstitialBasedItemsUnlocking_ZPK.h"
#include "services/ads/WatchRewardedVideoAd_ZPK.h"

namespace ws {

namespace adlock {

namespace {
// A collider takes precedence, so a button beside it keeps its state, and an item with neither is
// left as it is. Throws ServiceFailure when the lock or its parent is missing, so call it inside
// Guarded.
void SetBlocked(GameObject* lock, bool blocked) {
    Transform* parent = Need(lock, "lock")->transform()->parent();
    GameObject* item = Need(parent ? parent->gameObject() : nullptr, "the lock's item");
    if (auto* box = item->GetComponent<BoxCollider2D>())
        box->SetEnabled(!blocked);
    else if (auto* button = item->GetComponent<Button>())
        button->SetEnabled(!blocked);
}
}  // namespace

void Lock(GameObject* lock) { SetBlocked(lock, true); }
void Unlock(GameObject* lock) { SetBlocked(lock, false); }

}  // namespace adlock

namespace {
constexpr const char* kNoNetwork = "No, Network Available";

// A damaged store may hold anything: the count never wraps to negative.
int AddOne(const std::string& key) {
    // A missing key counts as 0, so the first video stores 1. The result is read back from the
    // store, so the caller compares what was kept.
    const int before = Prefs::GetInt(key, 0);
    if (before < INT32_MAX) Prefs::SetInt(key, before + 1);
    return Prefs::GetInt(key, 0);
}
}  // namespace

// ---------------------------------------------------------------- rewarded lock

void DestroyableRewardedAdCaller_ZPK::ShowCount(int count) {
    if (Text* t = textToShowCount.get()) t->SetText(std::to_string(count) + "/" + std::to_string(unLockOnVideoCount));
}

void DestroyableRewardedAdCaller_ZPK::OnEnable() {
    Guarded([this] {
        GameObject* self = gameObject();
        switch (rewardedVideoType) {
            case RewardedVideoType::VideoCountUnlock: {
                const int count = Prefs::GetInt(keys::LockKey(self->name(), keys::LockPart::Videos), 0);
                ShowCount(count);
                // With 3 needed, a stored 2 shows "2/3" and blocks. A stored 3 goes through the
                // reward step, which adds one more (4) before comparing, then frees the item and
                // removes the lock.
                if (count < unLockOnVideoCount)
                    adlock::Lock(self);
                else
                    VideoWatches();
                break;
            }
            case RewardedVideoType::TempUnlock:
                // Blocks for this visit until its video is watched.
                adlock::Lock(self);
                break;
            case RewardedVideoType::PremanentUnlock:
                // Blocks until its video is watched once; the stored flag frees it for good.
                if (Prefs::GetInt(keys::LockKey(self->name(), keys::LockPart::Open), 0) != 0) {
                    adlock::Unlock(self);
                    removed_ = true;
                    GameObject::Destroy(self);
                } else {
                    adlock::Lock(self);
                }
                break;
        }
    });
}

void DestroyableRewardedAdCaller_ZPK::CallRewardedVideo() {
    Guarded([this] {
        if (!Reachability::Some()) {
            Toast::Show(kNoNetwork);
            return;
        }
        // Registered before either path, because the ad events look up this object to deliver
        // their message. With a popup, no ad is started here.
        WatchRewardedVideoAd_ZPK::callBackObject = gameObject();
        if (showPopup)
            Need(confirmationPopup.get(), "confirmationPopup")->SetActive(true);
        else
            Need(WatchRewardedVideoAd_ZPK::instance.get(), "WatchRewardedVideoAd_ZPK.instance")->CallRewardedAd();
    });
}

void DestroyableRewardedAdCaller_ZPK::VideoWatches() {
    Guarded([this] {
        Log::Info("Rewarded Ad Showed Give Reward");
        GameObject* self = gameObject();
        // Without this return, a second message arriving before the object is gone would count
        // another video or repeat the unlock.
        if (removed_) return;  // already freed this frame
        switch (rewardedVideoType) {
            case RewardedVideoType::TempUnlock:
                adlock::Unlock(self);
                removed_ = true;
                GameObject::Destroy(self);
                break;
            case RewardedVideoType::PremanentUnlock:
                // Stored before Unlock, which throws when the item is missing: the opening is then
                // kept, and the next enable finds it.
                Prefs::SetInt(keys::LockKey(self->name(), keys::LockPart::Open), 1);
                adlock::Unlock(self);
                removed_ = true;
                GameObject::Destroy(self);
                break;
            case RewardedVideoType::VideoCountUnlock: {
                const int count = AddOne(keys::LockKey(self->name(), keys::LockPart::Videos));
                // With 3 needed and 1 stored, this video makes 2 and the label reads "2/3"; the
                // next makes 3 and frees the item.
                if (count < unLockOnVideoCount) {
                    ShowCount(count);
                } else {
                    adlock::Unlock(self);
                    removed_ = true;
                    GameObject::Destroy(self);
                }
                break;
            }
        }
        // Also reached when the count does not yet suffice, so the popup closes after a counted
        // video too. A missing popup is tolerated here, while opening one requires it.
        if (showPopup)
            if (GameObject* popup = confirmationPopup.get()) popup->SetActive(false);
    });
}

void DestroyableRewardedAdCaller_ZPK::RewardedVideoFailed() { Toast::Show("Rewarded Video Ad Failed"); }

bool DestroyableRewardedAdCaller_ZPK::OnMessage(std::string_view name) {
    // These names must match the texts the ad adapters send. An unknown name returns false and
    // changes nothing.
    if (name == "VideoWatches") VideoWatches();
    else if (name == "RewardedVideoFailed") RewardedVideoFailed();
    else return false;
    return true;
}

// ---------------------------------------------------------------- interstitial lock

void DestroyableInterstitialAdCaller_ZPK::OnEnable() {
    Guarded([this] {
        // Opened for good earlier: the item stays usable and its lock picture goes.
        if (Prefs::GetInt(keys::LockKey(gameObject()->name(), keys::LockPart::Open), 0) != 0) {
            GameObject::Destroy(gameObject());
            return;
        }
        adlock::Lock(gameObject());
    });
}

void DestroyableInterstitialAdCaller_ZPK::CallInterstiatialAdForReward() {
    Guarded([this] {
        if (!Reachability::Some()) {
            Toast::Show(kNoNetwork);
            return;
        }
        InterstitialBasedItemsUnlocking_ZPK::callBackObjectForInter = gameObject();
        Need(InterstitialBasedItemsUnlocking_ZPK::instance.get(), "InterstitialBasedItemsUnlocking_ZPK.instance")
            ->CallAdToUnockItem();
        InterstitialBasedItemsUnlocking_ZPK::oneToOne = oneToOne;
    });
}

// The interstitial closed: the item opens (for good when the lock is permanent).
void DestroyableInterstitialAdCaller_ZPK::AdWatched() {
    Guarded([this] {
        GameObject* self = gameObject();
        // A temporary lock stores nothing, so the item is blocked again the next time its lock is
        // created.
        if (interstitialAdType == InterstitialAdType::PermanentUnlock)
            Prefs::SetInt(keys::LockKey(self->name(), keys::LockPart::Open), 1);
        adlock::Unlock(self);
        GameObject::Destroy(self);
    });
}

bool DestroyableInterstitialAdCaller_ZPK::OnMessage(std::string_view name) {
    if (name != "AdWatched") return false;
    AdWatched();
    return true;
}

}  // namespace ws
