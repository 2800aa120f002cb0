/*
 * Polls the active scene's name each frame and sets the button's scale to 1 or 0, leaving its
 * active flag alone.
 */
#include "game/achievements/AchieveBtn.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace ws {

void AchieveBtn::Update() {
    if (!AchBtn) return;
    const std::string& scene = SceneManager::ActiveSceneName();
    const bool shown = scene == "2.CharacterSelection" || scene == "4.VictoryScene" || scene == "5.FinalScene";
    const float s = shown ? 1.0f : 0.0f;
    AchBtn->transform()->SetLocalScale({s, s, s});
}

}  // namespace ws
