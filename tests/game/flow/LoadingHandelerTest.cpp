/*
 * Drives the loading screen through simulated frames and seconds, from the filling bar to the
 * hand-over to the next scene. The fixture names the target in GameManager and then loads the
 * screen, and the timed tests first fill the bar because the waits count from there. FormatGeneral
 * is checked alone as well, since the percentage label is compared with its output.
 */
#include <gtest/gtest.h>

#include "FlowWorld.h"
#include "game/flow/LoadingHandeler_ZPK.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace ws;

namespace {

// Seven significant digits, not seven decimals: 0.7 / 0.9 * 100 is 77.777..., which rounds to
// 77.77778. A small value such as 1e-5 switches to exponent form with a two-digit exponent.
TEST(FormatGeneral, WritesAtMostSevenSignificantDigitsWithoutTrailingZeros) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {100.0f, "100"},         {0.0f, "0"},       {50.0f, "50"},          {12.5f, "12.5"},
        {0.7f / 0.9f * 100, "77.77778"}, {88.88889f, "88.88889"}, {1e-5f, "1E-05"}, {99.99999f, "99.99999"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.text) << c.value;
}

// The loading screen on its way to a stand-in target scene.
class LoadingScreen : public ::testing::Test {
protected:
    void SetUp() override {
        flow.RegisterFlowScenes();
        flow.engine().RegisterScene("Target", [] { GameObject::Create("TargetMarker"); });
        // The target's name is set before the load, so that the handler can take it over as its
        // own sceneName.
        GameManager::Instance().SceneName = "Target";
        flow.Load("LoadingScene");
        handler = GameObject::FindObjectOfType<LoadingHandeler_ZPK>();
        ASSERT_NE(handler, nullptr);
    }
    // Frames until the bar is full; returns how many it took.
    int FramesToFullBar() {
        int n = 0;
        // The limit of 600 keeps a stalled bar from hanging the test. A result below 600 means the
        // bar really filled.
        while (handler->progress < 1.0f && n < 600) {
            flow.world.Frames(1);
            ++n;
        }
        return n;
    }
    GameObject* TapGroup() { return handler->tapToContinueGroup; }

    test::FlowWorld flow;
    LoadingHandeler_ZPK* handler = nullptr;
};

TEST_F(LoadingScreen, FillsToExactlyFullThenOffersTheTapFiveSecondsLater) {
    EXPECT_EQ(handler->sceneName, "Target");
    EXPECT_EQ(handler->sceneUnloking, SceneUnlocking::FromSceneString);
    ASSERT_NE(handler->loadingButton, nullptr);
    EXPECT_FALSE(handler->loadingButton->interactable());
    EXPECT_FALSE(TapGroup()->activeSelf());

    ASSERT_LT(FramesToFullBar(), 600);
    EXPECT_EQ(handler->progress, 1.0f);
    EXPECT_EQ(handler->slider->fillAmount, 1.0f);
    EXPECT_EQ(handler->sliderText->text(), "100%");

    flow.world.Seconds(4.9f);
    EXPECT_FALSE(handler->loadingButton->interactable());
    EXPECT_FALSE(TapGroup()->activeSelf());
    // 4.9 and then 5.1 seconds bracket the five-second wait, with a tenth of a second on each side
    // for frame steps.
    flow.world.Seconds(0.2f);
    EXPECT_TRUE(handler->loadingButton->interactable());
    EXPECT_TRUE(TapGroup()->activeSelf());
    EXPECT_FALSE(handler->loadingGroup->activeSelf());
    EXPECT_EQ(flow.Active(), "LoadingScene");
}

TEST_F(LoadingScreen, WithoutATapTheTargetTakesOverFifteenSecondsAfterTheTapOffer) {
    FramesToFullBar();
    flow.world.Seconds(5.05f);
    ASSERT_TRUE(TapGroup()->activeSelf());
    // The offer is at most about 0.05 seconds old here, so this reaches roughly 14.95 of the
    // fifteen seconds and the next 0.2 passes them.
    flow.world.Seconds(14.9f);
    EXPECT_EQ(flow.Active(), "LoadingScene");
    flow.world.Seconds(0.2f);
    EXPECT_EQ(flow.Active(), "Target");
    EXPECT_NE(GameObject::Find("TargetMarker"), nullptr);
}

TEST_F(LoadingScreen, ATapBeforeTheOfferDoesNothingAndOneAfterItSwitches) {
    FramesToFullBar();
    flow.TapCanvas({540, 960});
    flow.world.Frames(3);
    EXPECT_EQ(flow.Active(), "LoadingScene");

    flow.world.Seconds(5.1f);
    flow.TapCanvas({540, 960});
    flow.world.Frames(2);
    EXPECT_EQ(flow.Active(), "Target");
}

TEST_F(LoadingScreen, TapAndTimeoutTogetherSwitchOnce) {
    FramesToFullBar();
    flow.world.Seconds(5.1f);
    // Both ways out are called with no frame between them, and the single marker counted below
    // shows that the target's builder did not fill the scene twice.
    handler->LoadNextScene();
    handler->CallToNextScene();
    flow.world.Frames(3);
    EXPECT_EQ(flow.Active(), "Target");
    std::vector<GameObject*> markers;
    for (GameObject* r : SceneManager::GetActiveScene()->roots())
        if (r->name() == "TargetMarker") markers.push_back(r);
    EXPECT_EQ(markers.size(), 1u);
}

TEST_F(LoadingScreen, LogsItsStartAndShowsRisingWholeOrFractionalPercentages) {
    bool logged = false;
    for (const auto& line : Log::History()) logged = logged || line.find("method called") != std::string::npos;
    EXPECT_TRUE(logged);
    // Starting below zero lets a first progress of 0 pass, and the comparison accepts a frame in
    // which the bar stands still.
    float last = -1;
    while (handler->progress < 1.0f) {
        EXPECT_GE(handler->progress, last);
        last = handler->progress;
        EXPECT_EQ(handler->sliderText->text(), FormatGeneral(handler->progress * 100) + "%");
        flow.world.Frames(1);
    }
}

}  // namespace
