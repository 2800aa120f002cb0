#pragma once
#include "services/ads/RewardedVideoRequest.h"

namespace ws {

// A lock's video request through the real mediation: with some network the lock's object
// becomes the waiting object and the mediator starts; with none, the toast
// "No, Network Available".
class MediatedRewardedVideo : public RewardedVideoRequest {
public:
    void Request(GameObject* waiting) override;
};

}  // namespace ws
