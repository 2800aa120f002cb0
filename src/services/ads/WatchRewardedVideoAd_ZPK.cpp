/*
 * Looks for a network that can show a rewarded video and sends the outcome to callBackObject,
 * which must be set before the request. CallRewardedAd probes the connection, and InternetResponce
 * then either follows the configured sequence through CallToRewardedAd or tries AdMob alone. Each
 * chain shows the first ready network, starts loads for AdMob and Lovin where it finds them empty,
 * and ends in GiveUp when nothing is ready. Vireo's results return through AdCallbackhanler.
 */
#include "services/ads/WatchRewardedVideoAd_ZPK.h"

#include "game/flow/Keys.h"
#include "platform/core/Log.h"
#include "platform/services/Reachability.h"
#include "platform/services/Toast.h"
#include "services/ads/AdNetworkCalls.h"
#include "services/ads/AdWaiters.h"

namespace ws {

Ref<WatchRewardedVideoAd_ZPK> WatchRewardedVideoAd_ZPK::instance;

using namespace adcalls;

namespace {
constexpr const char* kNoInternet = "Sorry,No Internet Connection";
constexpr const char* kNoVideo = "Sorry,No Video Available";

// AdMob's rewarded video, if loaded; true when shown.
bool ShowAdMobVideo() {
    IntitializeAdmobAds_ZPK* admob = AdMob();
    // False means nothing was shown and no load was started; callers start the load themselves.
    if (!admob->HasRewardedAvaiable()) return false;
    admob->ShowRewardedAds();
    return true;
}
}  // namespace

void WatchRewardedVideoAd_ZPK::Start() { instance = this; }

void WatchRewardedVideoAd_ZPK::CallRewardedAd() {
    Guarded([this] {
        // In this mode the probe, ShowAds and the configured sequence are bypassed, and the Vireo
        // chain runs directly.
        if (Holder()->TestingInEditor) {
            CallRewardedAdVireo();
            return;
        }
        if (Reachability::Some()) {
            // The mediator may be gone when the probe answers, so the callback keeps a Ref and
            // checks it instead of using a bare `this`.
            Ref<WatchRewardedVideoAd_ZPK> self = this;
            Probe()->CheckInternetConnection([self](bool resp, const std::shared_ptr<Ping>& ping) {
                if (auto* m = self.get()) m->InternetResponce(resp, ping);
            });
        } else {
            Toast::Show(kNoInternet);
        }
    });
}

void WatchRewardedVideoAd_ZPK::InternetResponce(bool resp, const std::shared_ptr<Ping>&) {
    Guarded([this, resp] {
        if (resp) {
            if (ShowAds())
                CallToRewardedAd();
            else
                CallAdmobeRewarded();
            return;
        }
        Toast::Show("Sorry, Internet Seems to be slow.");
        // A failed probe still allows an AdMob video that is already loaded. Otherwise a load
        // starts for a later request, and the waiting object gets no message from here.
        if (!ShowAdMobVideo()) AdMob()->LoadRewardBasedVideo();
    });
}

void WatchRewardedVideoAd_ZPK::CallToRewardedAd() {
    // Read again for each request, so a changed sequence applies from the next one.
    rewardedAdsSequence = keys::RewardedAdsSequence.Get(Holder()->rewarded_ads_sequence);
    // 10 rotates the starting network from request to request, while 0 to 3 always start the same
    // chain.
    if (rewardedAdsSequence == 10) {
        Log::Info("In 10");
        RewardedVideoChangingLoop();
        return;
    }
    Log::Info("In Else");
    switch (rewardedAdsSequence) {
        case 0: CallRewardedAdPerAdmobe(); break;
        case 1: CallRewardedAdVireo(); break;
        case 2: CallRewardedAdPerLovin(); break;
        case 3: CallRewardedAdIronSource(); break;
        default: break;  // the waiting object hears nothing
    }
}

void WatchRewardedVideoAd_ZPK::RewardedVideoChangingLoop() {
    // Raised before the choice, so from 0 the calls start with Vireo, Applovin, AdMob and then
    // Vireo again, as the count goes 1, 2, 3 and back to 0. The turn sets just the first network
    // to try; the chosen chain may still fall through to the others.
    ++rewardedVideoCount;
    Log::Info("Reward ad " + std::to_string(rewardedVideoCount));
    if (rewardedVideoCount >= 3) {
        rewardedVideoCount = 0;
        Log::Info("Reward Admob");
        CallRewardedAdPerAdmobe();
    } else if (rewardedVideoCount == 2) {
        Log::Info("Reward Applovin");
        CallRewardedAdPerLovin();
    } else if (rewardedVideoCount == 1) {
        Log::Info("Reward Vireo");
        CallRewardedAdVireo();
    } else if (rewardedVideoCount == 0) {
        Log::Info("Reward Admob");
        CallRewardedAdPerAdmobe();
    }
}

// Ends a chain in which no network was ready. The message lets the waiting object react, and the
// toast tells the player.
void WatchRewardedVideoAd_ZPK::GiveUp() {
    SendToWaiting(callBackObject, "RewardedVideoFailed");
    Toast::Show(kNoVideo);
}

void WatchRewardedVideoAd_ZPK::ShowVireo() {
    Ref<WatchRewardedVideoAd_ZPK> self = this;
    // The result arrives through a callback, so the mediator is checked again before it is used.
    Vireo()->Show(vireo::kRewardedPlacement, {[self](vireo::ShowResult r) {
                      if (auto* m = self.get()) m->AdCallbackhanler(r);
                  }});
}

void WatchRewardedVideoAd_ZPK::CallAdmobeRewarded() {
    Guarded([] {
        // Tries no second network: with no AdMob video ready, a load starts and the waiting object
        // is sent nothing here.
        if (!ShowAdMobVideo()) AdMob()->LoadRewardBasedVideo();
    });
}

// Order of this chain: Vireo, AdMob, Lovin.
void WatchRewardedVideoAd_ZPK::CallRewardedAdVireo() {
    Guarded([this] {
        if (!Reachability::Some()) {
            Toast::Show(kNoInternet);
            return;
        }
        if (Vireo()->IsReady(vireo::kRewardedPlacement)) {
            ShowVireo();
            return;
        }
        if (ShowAdMobVideo()) return;
        // Started before Lovin is tried, so AdMob can fill up for a later request even when Lovin
        // shows a video now.
        AdMob()->LoadRewardBasedVideo();
        if (Lovin()->IsIncentInterstitialReady()) {
            Lovin()->ShowRewardedInterstitial();
            return;
        }
        Lovin()->LoadRewardedInterstitial();
        GiveUp();
    });
}

// Sequence 3 runs the same chain as sequence 1.
void WatchRewardedVideoAd_ZPK::CallRewardedAdIronSource() { CallRewardedAdVireo(); }

// Order of this chain: AdMob, Vireo, Lovin.
void WatchRewardedVideoAd_ZPK::CallRewardedAdPerAdmobe() {
    Guarded([this] {
        if (!Reachability::Some()) {
            Toast::Show(kNoInternet);
            return;
        }
        if (ShowAdMobVideo()) return;
        AdMob()->LoadRewardBasedVideo();
        if (Vireo()->IsReady(vireo::kRewardedPlacement)) {
            ShowVireo();
        } else if (Lovin()->IsIncentInterstitialReady()) {
            Lovin()->ShowRewardedInterstitial();
        } else {
            Lovin()->LoadRewardedInterstitial();
            GiveUp();
        }
    });
}

// Order of this chain: Lovin, Vireo, AdMob. Lovin's reload is requested before the fallbacks, so
// it happens whichever of them shows.
void WatchRewardedVideoAd_ZPK::CallRewardedAdPerLovin() {
    Guarded([this] {
        if (!Reachability::Some()) {
            Toast::Show(kNoInternet);
            return;
        }
        if (Lovin()->IsIncentInterstitialReady()) {
            Lovin()->ShowRewardedInterstitial();
            return;
        }
        Lovin()->LoadRewardedInterstitial();
        if (Vireo()->IsReady(vireo::kRewardedPlacement)) {
            ShowVireo();
        } else if (!ShowAdMobVideo()) {
            // Reached when none of the three had a video.
            AdMob()->LoadRewardBasedVideo();
            GiveUp();
        }
    });
}

void WatchRewardedVideoAd_ZPK::AdCallbackhanler(vireo::ShowResult result) {
    // Captures no `this`, since callBackObject is static. The answer goes to the object stored
    // there when the result arrives.
    Guarded([result] {
        switch (result) {
            case vireo::ShowResult::Failed:
                SendToWaiting(callBackObject, "RewardedVideoFailed");
                Toast::Show("Rewarded Ad Failed");
                break;
            case vireo::ShowResult::Skipped:
                // Skipping sends neither message, so the lock gets no reward and no failure.
                Log::Info("Ad Skipped");
                break;
            case vireo::ShowResult::Finished:
                Log::Info("Ad Finished. Rewarding player...");
                SendToWaiting(callBackObject, "VideoWatches");
                break;
        }
    });
}

void RewardedVideoConfirmationPopup_ZPK::Update() {
    // hidden_ is not set back, so the popup hides itself just once; activated again later, it
    // stays open until other code closes it.
    if (hidden_) return;
    hidden_ = true;
    Log::Info("Going to Deactive Object");
    gameObject()->SetActive(false);
}

void RewardedVideoConfirmationPopup_ZPK::ShowRewardedAd() {
    Guarded(
        [this] {
            // Looked up on first use and again if the stored mediator is gone. callBackObject is
            // left as it is, so the answer goes to the object set there last.
            if (!watchVideoScript) watchVideoScript = GameObject::FindObjectOfType<WatchRewardedVideoAd_ZPK>();
            Need(watchVideoScript.get(), "WatchRewardedVideoAd_ZPK")->CallRewardedAd();
        },
        "RewardedVideoConfirmationPopup_ZPK : ShowRewardedAd()");
}

}  // namespace ws
