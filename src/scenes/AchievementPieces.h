#pragma once
#include <string_view>

namespace ws {

class GameObject;
class Transform;

// The achievements pieces a scene carries: the updater with its two popups (every scene that
// reports progress), and where the scene shows them, the list panel, the trophy panel and the
// achievements button. Built under the scene's canvas; panels start hidden.
struct AchievementPieces {
    GameObject* updater = nullptr;
    GameObject* listPanel = nullptr;    // opened by the screens' AchClick
    GameObject* trophyPanel = nullptr;
    GameObject* button = nullptr;
};

AchievementPieces AddAchievementPieces(Transform* canvas, std::string_view sceneName);

}  // namespace ws
