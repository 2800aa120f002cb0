#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/services/Ping.h"

namespace ws {

// Is the network really usable right now? One echo probe to the build's probe address, a budget
// of summed frame time for the reply, and a yes/no verdict for the caller. One probe at a time:
// a request while one runs is dropped.
class CheckInternetConnectivity_ZPK : public Behaviour {
public:
    using Callback = std::function<void(bool reachable, const std::shared_ptr<Ping>& ping)>;

    static Ref<CheckInternetConnectivity_ZPK> _instance;  // the first live probe keeps it

    std::string ip = "127.0.0.1";  // the probe address (a setting of the build)
    float timeOut = 1.0f;
    float tempTime = 0;
    bool busy = false;

    void Awake() override;

    void CheckInternetConnection(Callback action);
    Task StartPing(std::string address, Callback action);
    void PingFinished(const std::shared_ptr<Ping>& ping, const Callback& action);

    static constexpr float kWaitSeconds = 0.05f;
    static constexpr int kSlowReplyMs = 120;  // this slow or slower counts as no internet
};

}  // namespace ws
