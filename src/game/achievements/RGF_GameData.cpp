/*
 * Keeps achievement progress, claim and unlock state in the preferences store. The progress and
 * unlock calls build their store key from the name they are given, while the claim calls expect a
 * finished key and use it unchanged. Progress is checked when read, not when written.
 */
#include "game/achievements/RGF_GameData.h"

#include <algorithm>
#include <cmath>

#include "game/achievements/PlainNumber.h"
#include "game/flow/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Preferences.h"

namespace ws {

Ref<RGF_GameData> RGF_GameData::Instance;

void RGF_GameData::Awake() {
    // A later instance neither replaces the registered one nor is kept across scene loads.
    if (Instance) return;
    Instance = this;
    GameObject::DontDestroyOnLoad(gameObject());
}

// The store may hold anything (an outside edit, a damaged row): progress is a finite number from
// 0 up, never past a bound the list can show.
float RGF_GameData::GetAchievementProgressData(const std::string& name) {
    const float p = Prefs::GetFloat(keys::AchievementKey(name, keys::AchievementPart::Progress), 0);
    // NaN has to be caught here: its comparisons are false, so std::min below would return it
    // unchanged.
    if (!std::isfinite(p) || p < 0) return 0;
    return std::min(p, kPlainNumberMax);
}

void RGF_GameData::SetAchievementProgressData(const std::string& name, float prograss) {
    Prefs::SetFloat(keys::AchievementKey(name, keys::AchievementPart::Progress), prograss);
}

// Only a stored 1 means claimed; a missing entry or another number does not.
bool RGF_GameData::GetAchievemenClaim(const std::string& name) { return Prefs::GetInt(name, 0) == 1; }

void RGF_GameData::SetAchievemenClaim(const std::string& name, bool value) { Prefs::SetInt(name, value ? 1 : 0); }

bool RGF_GameData::GetAchievemenIsUnlock(const std::string& name) {
    return Prefs::GetInt(keys::AchievementKey(name, keys::AchievementPart::Unlock), 0) == 1;
}

void RGF_GameData::SetAchievemenIsUnlock(const std::string& name, bool value) {
    Prefs::SetInt(keys::AchievementKey(name, keys::AchievementPart::Unlock), value ? 1 : 0);
}

}  // namespace ws
