/*
 * Closes a panel in the middle of its growing tween and checks that the scale returns to 1, stays
 * there while hidden, and grows afresh on reopening.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenService.h"
#include "support/TestWorld.h"
#include "ui/CrossHandleObj.h"
#include "ui/MainPanelEnable.h"

using namespace ws;

namespace {

// A panel closed halfway through its pop stays at rest while hidden and pops again when reopened.
TEST(PanelPop, ClosedDuringItsPopTheTweenEnds) {
    test::TestWorld world;
    Input input;
    TweenService tweens;
    world.engine().AddSystem(&input);
    world.engine().AddSystem(&tweens);
    GameObject *panel = nullptr, *cross = nullptr;
    world.Open("Pop", [&] {
        panel = GameObject::Create("Panel");
        panel->AddComponent<MainPanelEnable>();
        cross = GameObject::Create("Cross", panel->transform());
        cross->AddComponent<CrossHandleObj>()->MainPanel = panel;
    });
    // Stops partway: the scale has left 1 but not yet settled at 1.1.
    world.Seconds(0.1f);
    ASSERT_GT(panel->transform()->localScale().x, 1.0f);
    cross->GetComponent<CrossHandleObj>()->Cross22Btn_Click();
    world.Seconds(0.4f);
    // The wait covers a whole pop, so a tween still running on the hidden panel would have moved
    // the scale.
    EXPECT_EQ(panel->transform()->localScale(), Vec3(1, 1, 1)) << "grew while hidden";

    panel->SetActive(true);
    world.Frames(2);
    const Vec3 s = panel->transform()->localScale();
    EXPECT_GT(s.x, 1.0f);
    // Less than half of the 0.1 growth after two frames, so the pop did not resume from where it
    // was cut off.
    EXPECT_LT(s.x, 1.05f) << "it pops from 1 again";
    world.Seconds(0.4f);
    EXPECT_EQ(panel->transform()->localScale(), Vec3(1.1f, 1.1f, 0));
    world.engine().Shutdown();
    // Both systems are locals declared after the world and are destroyed before it, so the engine
    // must let go of them first.
    world.engine().RemoveSystem(&tweens);
    world.engine().RemoveSystem(&input);
}

}  // namespace
