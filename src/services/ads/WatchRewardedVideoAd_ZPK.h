#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace ws {

// The rewarded-video mediator. For now it only keeps the waiting object: the lock whose object
// gets "VideoWatches" or "RewardedVideoFailed" from the network adapters.
class WatchRewardedVideoAd_ZPK : public Behaviour {
public:
    static Ref<GameObject> callBackObject;  // written by the locks, never cleared
};

}  // namespace ws
