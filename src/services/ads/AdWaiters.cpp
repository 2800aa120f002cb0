/*
 * Holds the single definitions of two static references to callback objects, shared across the
 * program.
 */
#include "services/ads/InterstitialBasedItemsUnlocking_ZPK.h"
#include "services/ads/WatchRewardedVideoAd_ZPK.h"

namespace ws {

Ref<GameObject> WatchRewardedVideoAd_ZPK::callBackObject;
Ref<GameObject> InterstitialBasedItemsUnlocking_ZPK::callBackObjectForInter;

}  // namespace ws
