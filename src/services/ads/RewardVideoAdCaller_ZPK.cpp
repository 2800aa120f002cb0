/*
 * Turns a press of a lock's video button into a request and the answering message into a reward.
 * CallRewardedVideo either opens the popup or passes this button's object to
 * RewardedVideoRequest::Ask. The answer comes back through OnMessage, which matches the name and
 * runs VideoWatches, and that opens or counts for the lock as RewardInteger says.
 */
#include "services/ads/RewardVideoAdCaller_ZPK.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "game/flow/Keys.h"
#include "game/screens/TotalVideoS_Check.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "services/ads/RewardedVideoRequest.h"

namespace ws {

namespace {

// A failure ends the operation with one error line; the game goes on.
template <class F>
void Guarded(F&& body) {
    // Exceptions derived from std::exception stop here; other thrown types pass through.
    try {
        body();
    } catch (const std::exception& e) {
        Log::Error(std::string("function not set: ") + e.what());
    }
}

}  // namespace

void RewardVideoAdCaller_ZPK::UnlockItem(GameObject* overlay) {
    // The throw skips the caller's remaining steps: in VideoWatches the panel stays open and
    // Guarded logs the error.
    if (!overlay) throw std::runtime_error("no lock to open");
    // An overlay with no parent, or whose parent has no Button, is still hidden.
    if (Transform* parent = overlay->transform()->parent())
        if (auto* b = parent->gameObject()->GetComponent<Button>()) b->SetInteractable(true);
    overlay->SetActive(false);
}

void RewardVideoAdCaller_ZPK::CallRewardedVideo() {
    Guarded([this] {
        if (showPopup && confirmationPopup) {
            confirmationPopup->SetActive(true);
            return;
        }
        RewardedVideoRequest::Ask(gameObject());
    });
}

void RewardVideoAdCaller_ZPK::VideoWatches() {
    Guarded([this] {
        // Read when the answer arrives, not when the video was requested, so Obj_To_Unlock must
        // still name the same lock by then.
        GameObject* lock = Obj_To_Unlock.get();
        auto hidePanel = [this] {
            if (VideoPanel) VideoPanel->SetActive(false);
        };
        switch (RewardInteger) {
            case kUnlockAndClose:
            case kToolUnlock:  // a tool lock opens for the visit, like a one-video lock
                UnlockItem(lock);
                hidePanel();
                break;
            case kCountVideos: {
                if (!lock) throw std::runtime_error("no lock to count for");
                const std::string key = keys::LockKey(lock->name(), keys::LockPart::Videos);
                const int before = Prefs::GetInt(key, 0);
                // A damaged store may hold anything; the count never wraps to negative.
                if (before < std::numeric_limits<int>::max()) Prefs::SetInt(key, before + 1);
                const int watched = Prefs::GetInt(key, 0);
                auto* check = lock->GetComponent<TotalVideoS_Check>();
                if (!check) throw std::runtime_error("lock " + lock->name() + " has no video count");
                // With TotalNum 3 and 2 videos stored, this one makes 3 and opens the lock; below
                // the total only the count is kept.
                if (watched >= check->TotalNum) UnlockItem(lock);
                hidePanel();
                break;
            }
            case kUnlockKeepPanel:
                UnlockItem(lock);
                break;
            default:
                break;  // an unknown kind grants nothing
        }
        if (showPopup && confirmationPopup) confirmationPopup->SetActive(false);
    });
}

void RewardVideoAdCaller_ZPK::RewardedVideoFailed() {}

bool RewardVideoAdCaller_ZPK::OnMessage(std::string_view name) {
    if (name == "VideoWatches") {
        VideoWatches();
        return true;
    }
    if (name == "RewardedVideoFailed") {
        RewardedVideoFailed();
        return true;
    }
    return false;
}

}  // namespace ws
