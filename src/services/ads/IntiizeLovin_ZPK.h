#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/services/AdNetworkAppLovin.h"

namespace ws {

// The AppLovin adapter: starts the SDK with the holder's key and turns its event texts into
// named messages for the objects waiting on an ad.
class IntiizeLovin_ZPK : public Behaviour, public AppLovinEventReceiver {
public:
    void Start() override;
    void onAppLovinEventReceived(const std::string& ev) override;
};

}  // namespace ws
