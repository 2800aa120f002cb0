/*
 * Finds an interstitial to show for a waiting lock and passes the result on. A request goes
 * through the connectivity probe, whose answer picks either AdMob alone or a choice among AdMob,
 * Vireo and AppLovin, where each network's method falls back to the others when it has nothing
 * ready. Vireo's result returns here through a callback, while the adapters of the other two
 * networks send the closing message themselves.
 */
#include "services/ads/InterstitialBasedItemsUnlocking_ZPK.h"

#include "platform/core/Log.h"
#include "platform/services/Reachability.h"
#include "platform/services/Toast.h"
#include "services/ads/AdNetworkCalls.h"
#include "services/ads/AdWaiters.h"

namespace ws {

Ref<InterstitialBasedItemsUnlocking_ZPK> InterstitialBasedItemsUnlocking_ZPK::instance;
bool InterstitialBasedItemsUnlocking_ZPK::oneToOne = false;

using namespace adcalls;

void InterstitialBasedItemsUnlocking_ZPK::Awake() {
    if (instance && instance.get() != this) {
        GameObject::Destroy(this);
        return;
    }
    instance = this;
}

void InterstitialBasedItemsUnlocking_ZPK::CallAdToUnockItem() {
    Guarded([this] {
        if (!Reachability::Some()) {
            Toast::Show("Sorry,No Internet Connection");
            return;
        }
        // The probe may answer after this object is gone, so the callback holds a Ref and drops
        // the answer when it is empty.
        Ref<InterstitialBasedItemsUnlocking_ZPK> self = this;
        Probe()->CheckInternetConnection([self](bool resp, const std::shared_ptr<Ping>& ping) {
            if (auto* s = self.get()) s->InternetResponce(resp, ping);
        });
    });
}

void InterstitialBasedItemsUnlocking_ZPK::InternetResponce(bool resp, const std::shared_ptr<Ping>&) {
    Guarded([this, resp] {
        if (!resp) {
            ShowAdMobIfAvailable();
        } else if (ShowAds()) {
            CallingToAds();
        } else {
            AdmobAdStatic();
        }
    });
}

void InterstitialBasedItemsUnlocking_ZPK::CallingToAds() {
    // With oneToOne set, an odd interAdsCounter goes to AdMob and an even one to the rotation
    // below. videoInterstitialCounter starts at 0, so the first rotation turn tries AppLovin and
    // the second Vireo.
    if (!oneToOne || Holder()->interAdsCounter % 2 != 0) {
        AdmobAd();
        return;
    }
    if (videoInterstitialCounter % 2 != 0)
        VireoAds();
    else
        Applovin();
    ++videoInterstitialCounter;
}

void InterstitialBasedItemsUnlocking_ZPK::AdmobAdStatic() {
    Guarded([] { ShowAdMobIfAvailable(); });
}

void InterstitialBasedItemsUnlocking_ZPK::ShowVireo() {
    Ref<InterstitialBasedItemsUnlocking_ZPK> self = this;
    Vireo()->Show({}, {[self](vireo::ShowResult r) {
                      if (auto* s = self.get()) s->AdCallbackhanler(r);
                  }});
}

void InterstitialBasedItemsUnlocking_ZPK::AdmobAd() {
    Guarded([this] {
        if (ShowAdMobIfAvailable()) return;
        if (Vireo()->IsReady()) {
            ShowVireo();
        } else if (Lovin()->HasPreloadedInterstitial()) {
            Lovin()->ShowInterstitial();
        } else {
            // Nothing is shown on this path: the ad is only fetched for a later request, and the
            // lock keeps waiting.
            Lovin()->PreloadInterstitial();
        }
    });
}

void InterstitialBasedItemsUnlocking_ZPK::Applovin() {
    Guarded([this] {
        if (Lovin()->HasPreloadedInterstitial()) {
            Lovin()->ShowInterstitial();
            return;
        }
        // Fetched for a later request; this one goes on to Vireo, then AdMob.
        Lovin()->PreloadInterstitial();
        if (Vireo()->IsReady())
            ShowVireo();
        else
            ShowAdMobIfAvailable();
    });
}

void InterstitialBasedItemsUnlocking_ZPK::VireoAds() {
    Guarded([this] {
        if (Vireo()->IsReady()) {
            ShowVireo();
        } else if (Lovin()->HasPreloadedInterstitial()) {
            Lovin()->ShowInterstitial();
        } else {
            Lovin()->PreloadInterstitial();
            ShowAdMobIfAvailable();
        }
    });
}

void InterstitialBasedItemsUnlocking_ZPK::AdCallbackhanler(vireo::ShowResult result) {
    Guarded([result] {
        Toast::Show("In Vireo Ad Interstial Call Back");
        // Every result but Failed opens the lock.
        if (result == vireo::ShowResult::Failed) return;
        Log::Info("Ad Finished. inter player...");
        SendToWaiting(callBackObjectForInter, "AdWatched");
    });
}

}  // namespace ws
