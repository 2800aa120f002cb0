#pragma once
#include <string_view>
#include <vector>

#include "game/achievements/Achievement.h"

namespace ws {

class GameObject;
class Transform;

// The achievements pieces a scene carries: the updater with its two popups (every scene that
// reports progress), and where the scene shows them, the list panel, the trophy panel and the
// achievements button. Built under the scene's canvas; panels start hidden.
struct AchievementPieces {
    GameObject* updater = nullptr;
    GameObject* listPanel = nullptr;    // opened by the screens' AchClick
    GameObject* trophyPanel = nullptr;  // opened from the list's trophy button
    GameObject* button = nullptr;       // holds the button (a child) and its count circle
};

AchievementPieces AddAchievementPieces(Transform* canvas, std::string_view sceneName);

// The achievement table the list screens show: nine achievements, each complete at 50. The
// updater's copy goes without icons.
std::vector<Achievement> AchievementTable(bool withIcons = true);

}  // namespace ws
