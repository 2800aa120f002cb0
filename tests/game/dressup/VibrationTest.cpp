/*
 * Checks where a buzz goes: to the implementation currently set, or, on a desktop without a haptic
 * device, to a short shake of the main camera. The shake runs on tweens, so the view tests step a
 * small scene frame by frame and read the camera's position. The log tells which way a buzz took.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/services/Vibration.h"
#include "platform/tween/TweenService.h"
#include "support/TestWorld.h"

namespace ws::test {
namespace {

bool Logged(const std::string& text) {
    const auto& h = Log::History();
    return std::any_of(h.begin(), h.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// A scene with only a main camera, or with nothing at all, in which case eye stays null and must
// not be read.
struct ViewWorld {
    ViewWorld(bool withCamera = true) {
        world.engine().AddSystem(&tweens);
        world.Open("3.WorkingScene", [&] {
            if (!withCamera) return;
            GameObject* cam = GameObject::Create("Main Camera");
            cam->SetTag("MainCamera");
            cam->transform()->SetPosition({0, 2.5f, -10});
            cam->AddComponent<Camera>();
            eye = cam->transform();
        });
        // Drops what opening the scene logged, so that Logged finds only messages from the test
        // itself.
        Log::ClearHistory();
    }
    ~ViewWorld() {
        // The tween service is declared after the world and so is destroyed before it; the engine
        // has to let go of it here.
        world.engine().Shutdown();
        world.engine().RemoveSystem(&tweens);
    }
    TestWorld world;
    TweenService tweens;
    Transform* eye = nullptr;
};

TEST(Vibration, TheCurrentImplementationGetsEveryBuzz) {
    CountingVibration counter;
    Vibration::SetCurrent(&counter);
    Vibration::Vibrate();
    Vibration::Vibrate();
    EXPECT_EQ(counter.count, 2);
    // The counter is a local, so it must not stay set once the test returns.
    Vibration::SetCurrent(nullptr);
    EXPECT_NE(Vibration::Current(), &counter);
}

TEST(Vibration, WithoutADeviceTheViewShakesAndComesBackToRest) {
    ViewWorld w;
    DesktopVibration desktop(false);
    desktop.Buzz();
    EXPECT_TRUE(Logged("Vibrate: no haptic device, shaking the view"));
    // Tracks the largest sideways offset. If a new buzz took the shaken position for its rest, the
    // offsets would add up and pass the limit.
    float furthest = 0;
    for (int f = 0; f < 10; ++f) {
        w.world.Frames(1);
        furthest = std::max(furthest, std::abs(w.eye->position().x));
        desktop.Buzz();  // pressing on while it shakes must not walk the view away
    }
    EXPECT_GT(furthest, 0.02f);
    EXPECT_LE(furthest, DesktopVibration::kShakeOffset + 1e-4f);
    w.world.Seconds(1);
    EXPECT_FLOAT_EQ(w.eye->position().x, 0);
    EXPECT_FLOAT_EQ(w.eye->position().y, 2.5f);
}

TEST(Vibration, NoCameraAndNoDeviceOnlyLog) {
    ViewWorld w(false);
    DesktopVibration desktop(false);
    desktop.Buzz();
    w.world.Frames(3);
    EXPECT_TRUE(Logged("Vibrate: no haptic device"));
}

// Headless machines have no haptic device: probing must fall back, not fail.
TEST(Vibration, TheDeviceProbeFallsBackQuietly) {
    ViewWorld w;
    DesktopVibration desktop(true);
    desktop.Buzz();
    desktop.Buzz();
    // Only the prefix is matched, since the rest of the message depends on what the probe finds.
    EXPECT_TRUE(Logged("Vibrate: "));
    w.world.Seconds(1);
    EXPECT_FLOAT_EQ(w.eye->position().x, 0);
}

}  // namespace
}  // namespace ws::test
