/*
 * Creates the objects that carry the ad components and fills them from the current settings: one
 * manager, and one caller for each placement a scene asks for.
 */
#include "scenes/AdPieces.h"

#include "platform/core/GameObject.h"
#include "platform/services/Settings.h"
#include "services/ads/AdsCaller_ZPK.h"
#include "services/ads/AssignAdIds_ZPK.h"
#include "services/ads/CheckInternetConnectivity_ZPK.h"
#include "services/ads/IntiizeLovin_ZPK.h"
#include "services/ads/InterstitialBasedItemsUnlocking_ZPK.h"
#include "services/ads/IntitializeAdmobAds_ZPK.h"
#include "services/ads/WatchRewardedVideoAd_ZPK.h"

namespace ws {

GameObject* AddAdsManager() {
    const Settings& settings = Settings::Current();
    GameObject* go = GameObject::Create("AdsManager");
    // The ids are bound before the other components are added, so they are in place for whichever
    // of those needs them.
    go->AddComponent<AssignAdIds_ZPK>()->BindFrom(settings);
    go->AddComponent<IntitializeAdmobAds_ZPK>();
    go->AddComponent<IntiizeLovin_ZPK>();
    go->AddComponent<CheckInternetConnectivity_ZPK>()->ip = settings.probeAddress();
    go->AddComponent<WatchRewardedVideoAd_ZPK>();
    go->AddComponent<InterstitialBasedItemsUnlocking_ZPK>();
    return go;
}

GameObject* AddAdsCaller(const char* name, Transform* parent, Adspref placement, bool oneToOne) {
    GameObject* go = GameObject::Create(name, parent);
    // Inactive from the start, so the placement is set before the caller goes live; whoever wants
    // the ad activates the object. With placements off it is still returned, without a caller, so
    // activating it shows no ad.
    go->SetActive(false);
    if (!Settings::Current().adPlacements()) return go;
    auto* caller = go->AddComponent<AdsCaller_ZPK>();
    caller->AdsType = placement;
    caller->oneToOne = oneToOne;
    return go;
}

}  // namespace ws
