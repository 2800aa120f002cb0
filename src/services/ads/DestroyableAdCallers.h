#pragma once
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace ws {

class GameObject;
class Text;

// Lock step and unlock step on a lock's parent: its 2D box collider, else its button.
namespace adlock {
void Lock(GameObject* lock);
void Unlock(GameObject* lock);
}  // namespace adlock

enum class RewardedVideoType { TempUnlock = 0, PremanentUnlock = 1, VideoCountUnlock = 2 };
enum class InterstitialAdType { TempUnlock = 0, PermanentUnlock = 1 };

// A lock placed as a child of the item it blocks, opened by rewarded videos.
class DestroyableRewardedAdCaller_ZPK : public Behaviour {
public:
    bool showPopup = false;
    Ref<GameObject> confirmationPopup;
    RewardedVideoType rewardedVideoType = RewardedVideoType::VideoCountUnlock;
    int unLockOnVideoCount = 1;
    Ref<Text> textToShowCount;

    void OnEnable() override;
    void CallRewardedVideo();
    void VideoWatches();
    void RewardedVideoFailed();
    bool OnMessage(std::string_view name) override;

private:
    void ShowCount(int count);
    bool removed_ = false;
};

// A lock opened by an interstitial closing.
class DestroyableInterstitialAdCaller_ZPK : public Behaviour {
public:
    InterstitialAdType interstitialAdType = InterstitialAdType::TempUnlock;
    bool oneToOne = false;

    void OnEnable() override;
    void CallInterstiatialAdForReward();
    void AdWatched();
    bool OnMessage(std::string_view name) override;
};

}  // namespace ws
