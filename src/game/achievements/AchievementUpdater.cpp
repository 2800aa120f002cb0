#include "game/achievements/AchievementUpdater.h"

#include "platform/storage/Preferences.h"

namespace ws {

Ref<AchievementUpdater> AchievementUpdater::Instance;

// Stores the progress; the notifications come with the achievements screens.
void AchievementUpdater::Add(const std::string& name, float progress) {
    Prefs::SetFloat(name, Prefs::GetFloat(name, 0) + progress);
}

}  // namespace ws
