#pragma once
// A headless world for the achievements: input, the UI's event system and tweens, a 540 x 960
// viewport (canvas scale 0.5), and scenes made of a canvas with the real achievements pieces.
#include <string>

#include "game/achievements/AchievementManager.h"
#include "game/achievements/AchievementUpdater.h"
#include "game/achievements/RGF_GlobalConstant.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "scenes/AchievementPieces.h"
#include "scenes/FlowBuild.h"
#include "support/TestWorld.h"

namespace ws::test {

// What lives for a run of the app starts afresh, as on a launch.
inline void NewRun() {
    AchievementManager::achivementTargetPrograss.clear();
    AchievementManager::achivementName.clear();
    AchievementManager::achivementKeys.clear();
    AchievementManager::instance.reset();
    RGF_GlobalConstant::NewRun();
}

class AchievementWorld {
public:
    explicit AchievementWorld(std::string dataDir = {}) : world(1, std::move(dataDir)) {
        NewRun();
        Screen::Set(540, 960, 0, 0, 540, 960);
        world.engine().AddSystem(&input);
        world.engine().AddSystem(&events);
        world.engine().AddSystem(&tweens);
    }
    ~AchievementWorld() {
        world.engine().Shutdown();
        world.engine().RemoveSystem(&tweens);
        world.engine().RemoveSystem(&events);
        world.engine().RemoveSystem(&input);
    }

    void Open(const std::string& scene) {
        world.Open(scene, [this, scene] { pieces = AddAchievementPieces(flowbuild::MakeCanvas(), scene); });
    }
    AchievementManager* list() const { return pieces.listPanel->GetComponent<AchievementManager>(); }
    AchievementUpdater* updater() const { return pieces.updater->GetComponent<AchievementUpdater>(); }
    void OpenList() {
        pieces.listPanel->SetActive(true);
        world.Frames(1);
    }

    // A tap at a canvas point (1080 x 1920, origin bottom-left), a frame down and a frame up.
    void Tap(Vec2 canvasPoint) {
        input.InjectPointerDown(canvasPoint * 0.5f);
        world.Frames(1);
        input.InjectPointerUp(canvasPoint * 0.5f);
        world.Frames(1);
    }
    static Vec2 CentreOf(GameObject* go) { return go->GetTransform<RectTransform>()->CanvasCenter(); }

    TestWorld world;
    Input input;
    EventSystem events;
    TweenService tweens;
    AchievementPieces pieces;
};

}  // namespace ws::test
