/*
 * Turns a request for an interstitial into one network's attempt, with fallbacks. Enabling the
 * object or an explicit call starts a connectivity probe, whose answer arrives in
 * InternetResponce. A good answer with the remote switch on goes on by placement to one of the
 * network chains; otherwise only AdMob is tried. The counters live on the shared AssignAdIds_ZPK
 * holder, so successive placements take turns across scenes.
 */
#include "services/ads/AdsCaller_ZPK.h"

#include "game/flow/Keys.h"
#include "platform/services/Reachability.h"
#include "platform/services/RemoteSettings.h"
#include "services/ads/AdNetworkCalls.h"

namespace ws {

bool adcalls::ShowAds() { return RemoteSettings::Current()->GetBool("showAds", false); }

using namespace adcalls;

void AdsCaller_ZPK::Probe() {
    Ref<AdsCaller_ZPK> self = this;
    // The qualifier is needed: inside the class, plain Probe() would find this member, which hides
    // the namespace function.
    adcalls::Probe()->CheckInternetConnection([self](bool resp, const std::shared_ptr<Ping>& ping) {
        // A caller gone with its scene has nothing left to show.
        if (AdsCaller_ZPK* caller = self.get()) caller->InternetResponce(resp, ping);
    });
}

void AdsCaller_ZPK::OnEnable() {
    Guarded([this] {
        if (isSplash) return;
        AssignAdIds_ZPK* holder = Holder();
        // The first enabling after the start shows nothing: no ad greets a child at launch.
        if ((AssignAdIds_ZPK::adsCounter != 0 || !holder->wantToSkipFirstAd) && Reachability::Some()) Probe();
        // Counted even when offline, so the skipped first turn is used up either way; splash
        // callers return earlier and don't count.
        ++AssignAdIds_ZPK::adsCounter;
    });
}

void AdsCaller_ZPK::CallingAdsThroughAssignIds(Adspref adspref, bool tempOneToOne) {
    Guarded([&] {
        if (!ShowAds()) {
            CallStaticAd();
            return;
        }
        // Both values must be stored before probing, because CallingToAds reads them only once the
        // answer comes.
        oneToOne = tempOneToOne;
        AdsType = adspref;
        if (Reachability::Some()) Probe();
    });
}

void AdsCaller_ZPK::InternetResponce(bool resp, const std::shared_ptr<Ping>&) {
    Guarded([&] {
        AssignAdIds_ZPK* holder = Holder();
        if (resp) {
            if (ShowAds())
                CallingToAds();
            else
                CallStaticAd();
            // Counts positive answers, not ads shown, and only after the choice above: the
            // one-to-one turn reads the old value.
            ++holder->interAdsCounter;
        } else {
            ShowAdMobIfAvailable();
        }
    });
}

void AdsCaller_ZPK::CallingToAds() {
    if (AdsType == Adspref::JustStatic) {
        CallStaticAd();
        return;
    }
    // One-to-one replaces the requested placement by turns: counter 0 gives Menu, 1 gives
    // Selection, 2 Menu again. JustStatic has already returned above, so it never takes part.
    if (oneToOne) AdsType = Holder()->interAdsCounter % 2 == 0 ? Adspref::Menu : Adspref::Selection;
    CallAds();
}

void AdsCaller_ZPK::CallAds() {
    AssignAdIds_ZPK* holder = Holder();
    switch (AdsType) {
        case Adspref::Menu: CallAdsForMainMenu(keys::MenuAdsSequence.Get(holder->menu_ads_sequence)); break;
        case Adspref::Selection: CallAdsForSelection(keys::SelectionAdsSequence.Get(holder->selection_ads_sequence)); break;
        case Adspref::GameEnd: CallAdsForGameEnd(keys::GameEndAdsSequence.Get(holder->gameEnd_ads_sequence)); break;
        case Adspref::GamePause: CallAdsForGamePause(keys::PauseAdsSequence.Get(holder->pause_ads_sequence)); break;
        default: break;
    }
}

void AdsCaller_ZPK::AlternateByVideoCounter() {
    AssignAdIds_ZPK* holder = Holder();
    // Incremented before the test, so a counter at 0 becomes 1 and picks LovinAd, and the next
    // call, from whichever of the three placements, picks VireoAd.
    ++holder->videoAdsCounter;
    if (holder->videoAdsCounter % 2 != 0)
        LovinAd();
    else
        VireoAd();
}

// The sequence value does not choose here: the three alternate on one shared counter.
void AdsCaller_ZPK::CallAdsForMainMenu(int) { AlternateByVideoCounter(); }
void AdsCaller_ZPK::CallAdsForGamePause(int) { AlternateByVideoCounter(); }
void AdsCaller_ZPK::CallAdsForGameEnd(int) { AlternateByVideoCounter(); }

// The one placement whose sequence value picks the leading network; each chain then falls back to
// the others in its own order.
void AdsCaller_ZPK::CallAdsForSelection(int sequenceIndex) {
    switch (sequenceIndex) {
        case 0: AdmobAd(); break;
        case 1: VireoAd(); break;
        case 2: LovinAd(); break;
        case 3: IronSourceAd(); break;
        default: break;  // nothing is shown
    }
}

void AdsCaller_ZPK::CallStaticAd() {
    Guarded([] { ShowAdMobIfAvailable(); });
}

void AdsCaller_ZPK::VireoAd() {
    Guarded([] {
        if (Vireo()->IsReady()) {
            Vireo()->Show();
        } else if (!ShowAdMobIfAvailable()) {
            // The last resort shows only an interstitial that is already loaded; otherwise it
            // starts a load for a later call and this one shows nothing.
            if (Lovin()->HasPreloadedInterstitial())
                Lovin()->ShowInterstitial();
            else
                Lovin()->PreloadInterstitial();
        }
    });
}

void AdsCaller_ZPK::LovinAd() {
    Guarded([] {
        if (Lovin()->HasPreloadedInterstitial()) {
            Lovin()->ShowInterstitial();
            return;
        }
        // Requested before the fallbacks, so that a later call can find one loaded even if another
        // network fills this turn.
        Lovin()->PreloadInterstitial();
        if (!ShowAdMobIfAvailable() && Vireo()->IsReady()) Vireo()->Show();
    });
}

void AdsCaller_ZPK::AdmobAd() {
    Guarded([] {
        if (ShowAdMobIfAvailable()) return;
        if (Lovin()->HasPreloadedInterstitial()) {
            Lovin()->ShowInterstitial();
            return;
        }
        Lovin()->PreloadInterstitial();
        if (Vireo()->IsReady()) Vireo()->Show();
    });
}

void AdsCaller_ZPK::IronSourceAd() {
    Guarded([] {
        if (ShowAdMobIfAvailable()) return;
        if (Vireo()->IsReady()) {
            Vireo()->Show();
        } else if (Lovin()->HasPreloadedInterstitial()) {
            Lovin()->ShowInterstitial();
        } else {
            Lovin()->PreloadInterstitial();
        }
    });
}

}  // namespace ws
