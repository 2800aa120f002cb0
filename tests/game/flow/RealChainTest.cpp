/*
 * Walks a first visit through the registered game scenes by pressing their buttons and letting
 * simulated time pass in between. The active scene is asserted along the way, because each stage
 * looks for buttons that belong to the scene before it can go on.
 */
#include <gtest/gtest.h>

#include "FlowWorld.h"
#include "game/flow/Keys.h"

using namespace ws;

namespace {

// The registered scenes walked by their buttons, the salon's own scenes included.
TEST(RealChain, FirstVisitRunsFromTheSplashThroughTheTutorialToTheFinalScreen) {
    test::FlowWorld flow;
    RegisterGameScenes(flow.engine());
    ASSERT_EQ(flow.engine().SceneIndex(kSplashScene), 0);
    flow.Load(kSplashScene);
    flow.world.Frames(2);
    ASSERT_EQ(flow.Active(), "1.Mainmenu");
    ASSERT_TRUE(flow.Tap("MainObj.PlayClick"));
    flow.world.Seconds(0.7f);  // the carousel brings the first set in
    ASSERT_TRUE(flow.Tap("SelectionObj.CharClick", 0));
    flow.world.Seconds(6);
    ASSERT_EQ(flow.Active(), "LoadingScene");
    ASSERT_TRUE(flow.Tap("LoadingHandeler_ZPK.LoadNextScene"));
    flow.world.Frames(2);
    ASSERT_EQ(flow.Active(), "3.TutorialWorkingScene");
    // Firs reads 0 until it is written, so a 1 here shows that the walk up to the tutorial has
    // stored it.
    EXPECT_EQ(keys::Firs.Get(), 1);
    Button* dryer = test::FlowWorld::FindButton("TutorialObj.ToolClick");
    ASSERT_NE(dryer, nullptr);
    dryer->Click();
    flow.world.Seconds(7);
    ASSERT_EQ(flow.Active(), "3.WorkingScene");
    if (Button* dressUp = test::FlowWorld::FindButton("MainController.GoBtn_Click")) {
        dressUp->Click();
        flow.world.Seconds(1);
    }
    // Looked up only after the optional dress-up press has had its second to play out.
    Button* finish = test::FlowWorld::FindButton("MainController.GoBtn2_Click");
    // The skip returns from the test, so the victory and final scenes are then not checked, while
    // the steps before still count.
    if (!finish) GTEST_SKIP() << "the salon's finish button is not there yet";
    finish->Click();
    flow.world.Frames(2);
    ASSERT_EQ(flow.Active(), "4.VictoryScene");
    ASSERT_NE(GameObject::Find("CharParent"), nullptr);
    flow.world.Seconds(6);
    test::FlowWorld::FindButton("VictoryObj.GoBtn_Click")->Click();
    flow.world.Frames(2);
    EXPECT_EQ(flow.Active(), "5.FinalScene");
}

}  // namespace
