/*
 * Sends each request to the implementation in place, falling back to the simulated one.
 */
#include "services/ads/RewardedVideoRequest.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace ws {

namespace {
// Not owned, so whoever sets it must put null back before destroying the object.
RewardedVideoRequest* g_current = nullptr;
}  // namespace

void RewardedVideoRequest::Ask(GameObject* waiting) { Current()->Request(waiting); }

RewardedVideoRequest* RewardedVideoRequest::Current() {
    static SimulatedRewardedVideo simulated;
    return g_current ? g_current : &simulated;
}

void RewardedVideoRequest::SetCurrent(RewardedVideoRequest* r) { g_current = r; }

void SimulatedRewardedVideo::Request(GameObject* waiting) {
    Log::Info("Rewarded video (simulated): watched to the end");
    if (waiting) waiting->SendMessage("VideoWatches");
}

void ScriptedRewardedVideo::Request(GameObject* waiting) {
    // Counted first, so a request that sends nothing still counts.
    ++requests;
    if (waiting && !reply.empty()) waiting->SendMessage(reply);
}

}  // namespace ws
