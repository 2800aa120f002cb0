#pragma once
#include <memory>
#include <string>

#include "platform/render/Sprite.h"

namespace ws {

// One row of the achievement table. `Key` is both the progress key in the store and the name
// screens pass to AchievementUpdater::Add; `Name` also forms the claimed key.
struct Achievement {
    std::string Key;
    std::string Name;
    std::string Description;
    std::shared_ptr<Sprite> IconIncomplete;
    std::shared_ptr<Sprite> IconComplete;
    int RewardPoints = 0;  // shown only; claiming grants nothing
    float TargetProgress = 50;
};

}  // namespace ws
