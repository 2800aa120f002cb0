#pragma once
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace ws {

class GameObject;

// The watch-video button of a lock panel. The panel says which lock a watched video rewards
// (`Obj_To_Unlock`) and how (`RewardInteger`); the answer to the request arrives as the named
// message "VideoWatches" or "RewardedVideoFailed" on this button's object.
class RewardVideoAdCaller_ZPK : public Behaviour {
public:
    // Reward kinds the panels set.
    static constexpr int kUnlockAndClose = 0;
    static constexpr int kToolUnlock = 1;
    static constexpr int kCountVideos = 2;
    static constexpr int kUnlockKeepPanel = 3;

    bool showPopup = false;
    GameObject* confirmationPopup = nullptr;
    int RewardInteger = 0;
    Ref<GameObject> Obj_To_Unlock;  // the lock overlay on the item's button
    GameObject* VideoPanel = nullptr;

    // The button's handler: asks for one rewarded video (or shows the confirmation popup first).
    void CallRewardedVideo();
    void VideoWatches();
    void RewardedVideoFailed();

    bool OnMessage(std::string_view name) override;

    // Opens a lock overlay: the button of its parent takes taps again and the overlay goes.
    static void UnlockItem(GameObject* overlay);
};

}  // namespace ws
