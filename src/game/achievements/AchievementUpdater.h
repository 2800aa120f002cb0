#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace ws {

// Game screens report achievement progress through Add(name, progress) on the registered
// updater (every caller passes 10). The achievements work fills in the queue and popups.
class AchievementUpdater : public Behaviour {
public:
    static Ref<AchievementUpdater> Instance;

    void Add(const std::string& name, float progress);
};

}  // namespace ws
