/*
 * Checks the camera's mapping between screen pixels and world units, the choice of the main
 * camera, and the viewport after a window resize. Each test opens its scene through the fixture,
 * which supplies the camera, world and renderer. A frame is run after a move or resize, before the
 * results are read.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"

using namespace ws;
using namespace ws::test;

namespace {

using CameraMath = RenderFixture;

TEST_F(CameraMath, ScreenAndWorldRoundTrip) {
    OpenScene([] {});
    camera->transform()->SetPosition({2, -1, -10});
    world->Frames(1);
    // 9.6 half height over 960 px: 50 px a unit.
    EXPECT_FLOAT_EQ(camera->UnitsPerPixel(), 0.02f);
    // Screen z is the distance from the camera, so 10 from z = -10 lands on world z = 0. In the
    // last row 50 px right and 50 px down of the centre (270, 480) is one unit each way.
    struct Case {
        Vec3 screen;
        Vec3 world;
    } cases[] = {
        {{270, 480, 10}, {2, -1, 0}},
        {{0, 0, 10}, {2 - 5.4f, -1 - 9.6f, 0}},
        {{540, 960, 10}, {2 + 5.4f, -1 + 9.6f, 0}},
        {{320, 430, 10}, {3, -2, 0}},
    };
    for (const auto& c : cases) {
        Vec3 w = camera->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f);
        EXPECT_NEAR(w.y, c.world.y, 1e-4f);
        EXPECT_NEAR(w.z, c.world.z, 1e-4f);
        Vec3 back = camera->WorldToScreenPoint(w);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(back.z, c.screen.z, 1e-4f);
    }
}

TEST_F(CameraMath, MainIsTheTaggedCameraAndFollowsEnabling) {
    Camera* other = nullptr;
    OpenScene([&] { other = GameObject::Create("Other")->AddComponent<Camera>(); });
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), other);
    other->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::main(), camera);
}

TEST_F(CameraMath, WindowResizeKeepsTheCameraAspect) {
    OpenScene([] {});
    renderer->Resize(1000, 960);
    world->Frames(1);
    EXPECT_EQ(Screen::windowWidth(), 1000);
    EXPECT_EQ(Screen::width(), 540);
    // The 540 px wide picture is centred in the window: (1000 - 540) / 2 = 230.
    EXPECT_EQ(Screen::viewportX(), 230);
    EXPECT_EQ(Screen::height(), 960);
}

}  // namespace
