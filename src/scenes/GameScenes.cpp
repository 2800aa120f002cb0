/*
 * Gives the engine the name, the builder function and the art to prepare for each scene of the
 * game. Builders are passed as functions and are not run here.
 */
#include "scenes/GameScenes.h"

#include "platform/core/Engine.h"

namespace ws {

// Call this before registering any other scene, because the splash has to be the first entry to
// get index 0. Nothing here checks for entries that already exist.
void RegisterGameScenes(Engine& engine) {
    // Build order: the splash opens first.
    engine.RegisterScene(kSplashScene, BuildSplashScene,
                         {"art/splash/backdrop.png", "art/splash/logo.png", "art/splash/loading_bar_frame.png",
                          "art/splash/loading_bar_fill.png"});
    // Scenes are opened by these exact strings; FlowSplashLoader's default SceneName, for one, has
    // to match this name.
    engine.RegisterScene("1.Mainmenu", BuildMainMenuScene, {"art/menu/backdrop.png", "art/menu/btn_play.png"});
    engine.RegisterScene("2.CharacterSelection", BuildSelectionScene, {"art/selection/backdrop.png"});
    engine.RegisterScene("LoadingScene", BuildLoadingScene,
                         {"art/splash/loading_backdrop.png", "art/splash/loading_bar_frame.png",
                          "art/splash/loading_bar_fill.png", "art/splash/tap_play.png", "art/splash/tap_hand.png"});
    // The salon's art is decoded ahead while the loading screen shows its bar.
    const std::vector<std::string> salonArt = {"art/salon/backdrop.png", "art/salon/table.png",
                                               "art/salon/shower.png",  "art/salon/tool_dryer.png",
                                               "art/salon/tool_scissors.png", "art/salon/tool_comb.png"};
    // Both salon scenes use the same list, so art added to it is prepared for either one.
    engine.RegisterScene("3.TutorialWorkingScene", BuildTutorialScene, salonArt);
    engine.RegisterScene("3.WorkingScene", BuildWorkingScene, salonArt);
    engine.RegisterScene("4.VictoryScene", BuildVictoryScene, {"art/verdict/backdrop.png"});
    engine.RegisterScene("5.FinalScene", BuildFinalScene, {"art/final/backdrop.png"});
    engine.RegisterScene("MiniGame", BuildMiniGameScene, {"art/minigame/bg_1.png"});
}

}  // namespace ws
