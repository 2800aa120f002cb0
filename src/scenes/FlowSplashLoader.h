#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace ws {

// The splash's loader until the animated promotion comes: with nothing to download it opens
// its next scene at once.
class FlowSplashLoader : public Behaviour {
public:
    std::string SceneName = "1.Mainmenu";

    void Start() override;
    Task SimpleLoading(float addingInt);  // the amount does not delay the switch
};

}  // namespace ws
