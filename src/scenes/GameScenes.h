#pragma once

namespace ws {

class Engine;

// Registers the game's nine scenes; the splash gets build index 0.
void RegisterGameScenes(Engine& engine);

// Builders of the scenes, one per file in src/scenes/.
void BuildSplashScene();
void BuildMainMenuScene();
void BuildSelectionScene();
void BuildLoadingScene();
void BuildTutorialScene();  // TutorialScene.cpp (salon)
void BuildWorkingScene();   // WorkingScene.cpp (salon)
void BuildVictoryScene();
void BuildFinalScene();
void BuildMiniGameScene();

inline constexpr const char* kSplashScene = "0.Splash";

}  // namespace ws
