#pragma once
#include <memory>

#include "platform/core/Behaviour.h"
#include "services/ads/Adspref.h"

namespace ws {

class Ping;

// An interstitial placement. Enabling its object asks for one interstitial (after the first one
// of the run, when the holder skips that); the probe's verdict, the remote switch, the placement
// and the holder's counters choose the network chain.
class AdsCaller_ZPK : public Behaviour {
public:
    Adspref AdsType = Adspref::Menu;
    bool isSplash = false;
    bool oneToOne = false;

    void OnEnable() override;

    void CallingAdsThroughAssignIds(Adspref adspref, bool tempOneToOne);
    void InternetResponce(bool resp, const std::shared_ptr<Ping>& ping);
    void CallingToAds();
    void CallAds();
    void CallAdsForMainMenu(int sequenceIndex);
    void CallAdsForSelection(int sequenceIndex);
    void CallAdsForGamePause(int sequenceIndex);
    void CallAdsForGameEnd(int sequenceIndex);
    void CallStaticAd();
    void AdmobAd();
    void VireoAd();
    void LovinAd();
    void IronSourceAd();

private:
    void Probe();
    void AlternateByVideoCounter();
};

}  // namespace ws
