#pragma once
// The network calls the placement and unlock chains share.
#include "platform/services/AdNetworkAppLovin.h"
#include "platform/services/AdNetworkVireo.h"
#include "services/ads/AssignAdIds_ZPK.h"
#include "services/ads/CheckInternetConnectivity_ZPK.h"
#include "services/ads/FailureGuard.h"
#include "services/ads/IntitializeAdmobAds_ZPK.h"

namespace ws::adcalls {

inline AssignAdIds_ZPK* Holder() { return Need(AssignAdIds_ZPK::instance.get(), "AssignAdIds_ZPK.instance"); }
inline IntitializeAdmobAds_ZPK* AdMob() {
    return Need(IntitializeAdmobAds_ZPK::_instance.get(), "IntitializeAdmobAds_ZPK._instance");
}
inline CheckInternetConnectivity_ZPK* Probe() {
    return Need(CheckInternetConnectivity_ZPK::_instance.get(), "CheckInternetConnectivity_ZPK._instance");
}
inline AppLovinSdk* Lovin() { return Need(AppLovinSdk::Current(), "AppLovin"); }
inline vireo::VireoSdk* Vireo() { return Need(vireo::VireoSdk::Current(), "Vireo"); }
// The live remote switch: false (also when absent) keeps every placement to AdMob alone.
bool ShowAds();

// AdMob's interstitial, if available (asking for a new one when not); true when shown.
inline bool ShowAdMobIfAvailable() {
    IntitializeAdmobAds_ZPK* admob = AdMob();
    if (!admob->HasAdmobInterstialAvaible()) return false;
    admob->ShowAdmobInterstialAd();
    return true;
}

}  // namespace ws::adcalls
