/*
 * Hides the ad banner, or does nothing without an ads object.
 */
#include "game/flow/SplashObj.h"

#include "services/ads/AssignAdIds_ZPK.h"

namespace ws {

void SplashObj::NextGO() {
    if (auto* ads = AssignAdIds_ZPK::instance.get()) ads->HideBanner();
}

}  // namespace ws
