/*
 * Sets up the engine, its systems and a clean game state for a salon test, and takes them down
 * again afterwards. The constructor opens no scene: a derived class or the test does that through
 * world, and only then can controller() be used. Touches given in world units become pixels in
 * ToScreen and are injected into input, to be acted on as frames are run.
 */
#pragma once
// A headless salon on the virtual clock: the runtime's systems in the program's order, a
// 540 x 960 viewport and the salon's camera, with helpers that touch world points.
#include <string>

#include "game/achievements/AchievementUpdater.h"
#include "game/flow/GameManager.h"
#include "game/salon/MainController.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/ColliderPointer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/EventSystem.h"
#include "support/TestWorld.h"

namespace ws::test {

class SalonWorld {
public:
    explicit SalonWorld(int selected = 0) {
        GameManager::ResetForTests();
        // The reset comes before the selection, which it would otherwise wipe.
        GameManager::Instance().SelectedChar = selected;
        Screen::Set(540, 960, 0, 0, 540, 960);
        TextureCache::SetRoot(WS_BUILD_DIR "/assets");
        Assets::SetRoot(WS_BUILD_DIR "/assets");
        Engine& e = world.engine();
        e.AddSystem(&input);
        e.AddSystem(&physics);
        e.AddSystem(&events);
        e.AddSystem(&pointer);
        e.AddSystem(&tweens);
        e.AddSystem(&animators);
    }
    ~SalonWorld() {
        Engine& e = world.engine();
        // The scene is shut down while its systems are still registered. They are then removed by
        // hand, because as later members they are destroyed before world, whose engine would keep
        // pointers to them.
        e.Shutdown();
        for (System* s : {static_cast<System*>(&animators), static_cast<System*>(&tweens), static_cast<System*>(&pointer),
                          static_cast<System*>(&events), static_cast<System*>(&physics), static_cast<System*>(&input)})
            e.RemoveSystem(s);
        GameManager::ResetForTests();
    }

    MainController& controller() { return *MainController::instance.get(); }

    // The salon camera: (0, 2.5), half height 9.6, 540 x 960 pixels.
    static Vec2 ToScreen(Vec2 w) { return {(w.x / 5.4f + 1) * 270.0f, ((w.y - 2.5f) / 9.6f + 1) * 480.0f}; }
    // World (0, 2.5) lands on pixel (270, 480), and one pixel spans 10.8 / 540 = 0.02 units.
    void Down(Vec2 w) { input.InjectPointerDown(ToScreen(w)); }
    void Move(Vec2 w) { input.InjectPointerMove(ToScreen(w)); }
    void Up(Vec2 w) { input.InjectPointerUp(ToScreen(w)); }
    void Frames(int n) { world.Frames(n); }
    void Seconds(float s) { world.Seconds(s); }

    TestWorld world;
    Input input;
    PhysicsWorld physics;
    EventSystem events;
    ColliderPointer pointer;
    TweenService tweens;
    AnimatorSystem animators;
};

}  // namespace ws::test
