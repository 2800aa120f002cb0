#pragma once
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/services/AdNetworkAdMob.h"

namespace ws {

// The AdMob adapter: makes and reloads the interstitial, the rewarded video and the banner, and
// turns their events into named messages for the objects waiting on an ad.
class IntitializeAdmobAds_ZPK : public Behaviour {
public:
    static std::shared_ptr<admob::BannerView> bannerView;        // empty until the first RequestBanner
    static std::shared_ptr<admob::InterstitialAd> interstitial;
    static std::shared_ptr<admob::RewardBasedVideoAd> rewardBasedVideo;
    static Ref<IntitializeAdmobAds_ZPK> _instance;               // a later adapter replaces an earlier one

    void Start() override;

    void RequestAdmobInterstitial();
    void LoadInterstitialAd();
    bool HasAdmobInterstialAvaible();
    void ShowAdmobInterstialAd();
    void CallRewardBasedVideo();
    void LoadRewardBasedVideo();
    bool HasRewardedAvaiable();
    void ShowRewardedAds();
    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    void DestoryBanner();
    Task CallBanner();

    // Every request: a new one, marked for child-directed treatment, nothing else.
    static admob::AdRequest BuildRequest();
    // Forgets the class-wide slots (a new run of the app, in tests).
    static void ClearSlots();

    static constexpr float kBannerRetrySeconds = 1.0f;
};

}  // namespace ws
