/*
 * Passes a lock's request on to the shared mediator.
 */
#include "services/ads/MediatedRewardedVideo.h"

#include "platform/services/Reachability.h"
#include "platform/services/Toast.h"
#include "services/ads/FailureGuard.h"
#include "services/ads/WatchRewardedVideoAd_ZPK.h"

namespace ws {

void MediatedRewardedVideo::Request(GameObject* waiting) {
    Guarded([waiting] {
        if (!Reachability::Some()) {
            Toast::Show("No, Network Available");
            return;
        }
        // Set before the call, because CallRewardedAd may answer callBackObject before it returns,
        // for example when no network has a video.
        WatchRewardedVideoAd_ZPK::callBackObject = waiting;
        Need(WatchRewardedVideoAd_ZPK::instance.get(), "WatchRewardedVideoAd_ZPK.instance")->CallRewardedAd();
    });
}

}  // namespace ws
