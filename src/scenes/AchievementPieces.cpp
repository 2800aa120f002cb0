#include "scenes/AchievementPieces.h"

#include "game/achievements/AchievementUpdater.h"
#include "platform/core/GameObject.h"

namespace ws {

// Until the achievements screens exist: only the updater, so progress is stored.
AchievementPieces AddAchievementPieces(Transform* canvas, std::string_view) {
    AchievementPieces p;
    p.updater = GameObject::Create("AchievementUpdater", canvas);
    auto* u = p.updater->AddComponent<AchievementUpdater>();
    if (!AchievementUpdater::Instance) AchievementUpdater::Instance = u;
    return p;
}

}  // namespace ws
