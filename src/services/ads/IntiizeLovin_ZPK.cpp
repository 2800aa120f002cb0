/*
 * Starts the AppLovin SDK and translates its event texts. Start requests a rewarded video and an
 * interstitial; later event texts are searched for known words, the waiting lock gets the matching
 * message, and a used ad is followed by a new load.
 */
#include "services/ads/IntiizeLovin_ZPK.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "services/ads/AdWaiters.h"
#include "services/ads/AssignAdIds_ZPK.h"
#include "services/ads/FailureGuard.h"
#include "services/ads/InterstitialBasedItemsUnlocking_ZPK.h"
#include "services/ads/WatchRewardedVideoAd_ZPK.h"

namespace ws {

void IntiizeLovin_ZPK::Start() {
    AppLovinSdk* sdk = AppLovinSdk::Current();
    // The key is set before InitializeSdk and read just once, so the static must hold its final
    // value before Start runs.
    sdk->SetSdkKey(AssignAdIds_ZPK::_lovinid);
    sdk->InitializeSdk();
    sdk->LoadRewardedInterstitial();
    sdk->SetUnityAdListener(gameObject()->name());
    sdk->PreloadInterstitial();
}

void IntiizeLovin_ZPK::onAppLovinEventReceived(const std::string& ev) {
    Guarded([&] {
        AudioListener::SetPause(false);
        AppLovinSdk* sdk = Need(AppLovinSdk::Current(), "AppLovin");
        if (ev.find("REWARDAPPROVEDINFO") != std::string::npos) {
            // "REWARDAPPROVEDINFO|amount|...": the amount is not used.
            sdk->LoadRewardedInterstitial();
            SendToWaiting(WatchRewardedVideoAd_ZPK::callBackObject, "VideoWatches");
        } else if (ev.find("VIDEOSTOPPED") != std::string::npos || ev.find("LOADFAILED") != std::string::npos) {
            SendToWaiting(WatchRewardedVideoAd_ZPK::callBackObject, "RewardedVideoFailed");
        }
        if (ev.find("HIDDENINTER") != std::string::npos) {
            SendToWaiting(InterstitialBasedItemsUnlocking_ZPK::callBackObjectForInter, "AdWatched");
            sdk->PreloadInterstitial();
        }
        if (ev == "LOADEDINTER") return;
        // Only the exact text reloads the rewarded video; a longer text containing LOADFAILED just
        // sends the failure message.
        if (ev == "LOADFAILED") sdk->LoadRewardedInterstitial();
    });
}

}  // namespace ws
