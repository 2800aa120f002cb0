#pragma once
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/services/AdNetworkVireo.h"

namespace ws {

class Ping;

// The rewarded-video mediator: probes, reads the remote switch and the rewarded sequence, and
// tries the networks of the chosen chain in turn. The outcome reaches the waiting object (the
// lock that asked) as "VideoWatches" or "RewardedVideoFailed"; some outcomes are only a toast.
class WatchRewardedVideoAd_ZPK : public Behaviour {
public:
    static Ref<GameObject> callBackObject;  // written by the locks, never cleared
    static Ref<WatchRewardedVideoAd_ZPK> instance;  // a later mediator replaces an earlier one

    int rewardedAdsSequence = 0;
    int rewardedVideoCount = 0;

    void Start() override;

    void CallRewardedAd();
    void InternetResponce(bool resp, const std::shared_ptr<Ping>& ping);
    void CallToRewardedAd();
    void RewardedVideoChangingLoop();
    void CallAdmobeRewarded();
    void CallRewardedAdPerAdmobe();
    void CallRewardedAdVireo();
    void CallRewardedAdPerLovin();
    void CallRewardedAdIronSource();
    void AdCallbackhanler(vireo::ShowResult result);

private:
    void GiveUp();
    void ShowVireo();
};

// The "watch a video?" popup: hides itself on its first active frame; its button starts the
// mediator.
class RewardedVideoConfirmationPopup_ZPK : public Behaviour {
public:
    void Update() override;
    void ShowRewardedAd();

private:
    Ref<WatchRewardedVideoAd_ZPK> watchVideoScript;
    bool hidden_ = false;
};

}  // namespace ws
