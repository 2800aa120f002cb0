#pragma once
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/services/AdNetworkVireo.h"

namespace ws {

class Ping;

// The interstitial service of interstitial-gated locks: the first live one stays, later ones
// remove themselves. The lock that asked waits in callBackObjectForInter for "AdWatched".
class InterstitialBasedItemsUnlocking_ZPK : public Behaviour {
public:
    static Ref<InterstitialBasedItemsUnlocking_ZPK> instance;
    static Ref<GameObject> callBackObjectForInter;  // never cleared
    static bool oneToOne;

    int videoInterstitialCounter = 0;

    void Awake() override;

    void CallAdToUnockItem();
    void InternetResponce(bool resp, const std::shared_ptr<Ping>& ping);
    void CallingToAds();
    void AdmobAdStatic();
    void AdmobAd();
    void VireoAds();
    void Applovin();
    void AdCallbackhanler(vireo::ShowResult result);

private:
    void ShowVireo();
};

}  // namespace ws
