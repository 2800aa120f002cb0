#pragma once
#include "platform/core/Behaviour.h"

namespace ws {

// A native-ad slot of the loading screen: no native ads are served, so it takes itself away.
class LoadScreenWithNativeAd_ZPK : public Behaviour {
public:
    void Start() override;
};

}  // namespace ws
