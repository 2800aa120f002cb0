/*
 * Sends one echo probe and tells the caller whether the network answered in time.
 * CheckInternetConnection claims the busy flag, StartPing polls for the reply against a time
 * budget, and PingFinished frees the flag and delivers the verdict.
 */
#include "services/ads/CheckInternetConnectivity_ZPK.h"

#include "platform/core/Time.h"

namespace ws {

Ref<CheckInternetConnectivity_ZPK> CheckInternetConnectivity_ZPK::_instance;

void CheckInternetConnectivity_ZPK::Awake() {
    if (!_instance) _instance = this;
}

void CheckInternetConnectivity_ZPK::CheckInternetConnection(Callback action) {
    if (busy) return;
    busy = true;
    StartCoroutine(StartPing(ip, std::move(action)));
}

Task CheckInternetConnectivity_ZPK::StartPing(std::string address, Callback action) {
    std::shared_ptr<Ping> ping = PingService::Current()->Start(address);
    while (!ping->isDone() && tempTime < timeOut) {
        // The frame's length, not the wait's: the budget outlasts its number in real seconds.
        tempTime += Time::deltaTime();
        co_await WaitSeconds(kWaitSeconds);
    }
    PingFinished(ping, action);
}

void CheckInternetConnectivity_ZPK::PingFinished(const std::shared_ptr<Ping>& ping, const Callback& action) {
    // Copied before the reset, since the verdict needs them and the callback may start the next
    // probe at once. Within the budget, a 119 ms reply passes and a 120 ms one fails.
    const float spent = tempTime;
    const float budget = timeOut;
    busy = false;
    tempTime = 0;
    const bool reachable = spent < budget && ping->time() < kSlowReplyMs;
    if (action) action(reachable, ping);
}

}  // namespace ws
