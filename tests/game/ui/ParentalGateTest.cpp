/*
 * Drives the parental check with injected touches and back keys, and shows that its callback runs
 * only after one unbroken hold. The tests share a fixture owning the world, the input and event
 * systems and a counter; they call Ask, run a frame, touch the screen, then read Shown and the
 * counter. Injected input takes effect when a frame runs, so the press and release helpers both
 * advance one.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/Random.h"
#include "platform/ui/BackKeyHandler.h"
#include "platform/ui/Canvas.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "support/TestWorld.h"
#include "ui/ParentalGate.h"

using namespace ws;

namespace {

// A screen with one button under the check, and real touches in canvas units.
struct Gate : ::testing::Test {
    // The screen is 540 by 960 pixels while positions are given on a 1080 by 1920 canvas, which is
    // why the touch helpers multiply by 0.5: canvas (100, 100) is pressed at pixel (50, 50).
    Gate() {
        Screen::Set(540, 960, 0, 0, 540, 960);
        world.engine().AddSystem(&input);
        world.engine().AddSystem(&events);
        world.Open("Screen", [] {});
    }
    // Members are destroyed in reverse order, so both systems die before the world does; they have
    // to leave the engine here or it would hold dangling pointers.
    ~Gate() override {
        world.engine().Shutdown();
        world.engine().RemoveSystem(&events);
        world.engine().RemoveSystem(&input);
    }
    // An absent object gives (-1, -1), which halves to a point just outside the screen, so the
    // touch misses.
    static Vec2 Center(const char* name) {
        GameObject* go = GameObject::Find(name);
        return go ? go->GetTransform<RectTransform>()->CanvasCenter() : Vec2{-1, -1};
    }
    void Down(Vec2 c) { input.InjectPointerMove(c * 0.5f), input.InjectPointerDown(c * 0.5f), world.Frames(1); }
    void Up(Vec2 c) { input.InjectPointerUp(c * 0.5f), world.Frames(1); }
    void Tap(Vec2 c) { Down(c), Up(c); }
    void Hold(const char* name, float seconds) {
        Vec2 c = Center(name);
        Down(c);
        world.Seconds(seconds);
        Up(c);
    }

    test::TestWorld world;
    Input input;
    EventSystem events;
    int passed = 0;
};

TEST_F(Gate, AHeldButtonPassesOnceAndClosesTheCheck) {
    ParentalGate::Ask([this] { ++passed; });
    world.Frames(1);
    ASSERT_NE(ParentalGate::Shown(), nullptr);
    Hold("GateHold", ParentalGate::kHoldSeconds + 0.1f);
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(ParentalGate::Shown(), nullptr);
    // Shown is already null when the hold completes; these frames leave time for the object's
    // deferred destruction.
    world.Frames(2);
    EXPECT_EQ(GameObject::Find("ParentalGate"), nullptr);
}

TEST_F(Gate, ShortHoldsAndRandomTapsNeverPass) {
    ParentalGate::Ask([this] { ++passed; });
    world.Frames(1);
    // A child's storm of taps anywhere on the screen, the hold button included, and holds that
    // stop short: the ring empties each time.
    for (int i = 0; i < 300; ++i) {
        Vec2 p{Random::Range(0.0f, 1080.0f), Random::Range(0.0f, 1920.0f)};
        if (i % 3 == 0) p = Center("GateHold");
        // Points within 90 units of the cross are skipped, because a tap there would close the
        // check and the later assertions need it open.
        if (GameObject::Find("GateClose") && (p - Center("GateClose")).Length() < 90) continue;
        Tap(p);
    }
    // If held time carried over, these two holds would add up to twice kHoldSeconds less 0.4 s;
    // the zero read below shows that a release clears it.
    Hold("GateHold", ParentalGate::kHoldSeconds - 0.2f);
    Hold("GateHold", ParentalGate::kHoldSeconds - 0.2f);
    ASSERT_NE(ParentalGate::Shown(), nullptr);
    EXPECT_EQ(ParentalGate::Shown()->heldSeconds(), 0);
    EXPECT_EQ(passed, 0);

    // Sliding off the button mid-hold starts it again.
    Vec2 c = Center("GateHold");
    Down(c);
    world.Seconds(2);
    input.InjectPointerMove((c + Vec2{400, 0}) * 0.5f);
    world.Seconds(2);
    Up(c + Vec2{400, 0});
    EXPECT_EQ(passed, 0);
}

TEST_F(Gate, TheCheckTakesEveryTouchMeantForTheScreenBeneath) {
    int beneath = 0;
    world.engine().BeginBuild();
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    auto* rt = GameObject::CreateWith<RectTransform>("Under", canvas->transform())->GetTransform<RectTransform>();
    rt->Place({0, 0}, {1080, 1920});
    rt->gameObject()->AddComponent<Image>();
    rt->gameObject()->AddComponent<Button>()->Bind("Screen.Under", [&beneath] { ++beneath; });
    world.engine().EndBuild();
    world.Frames(1);
    // Tapped once before Ask to show that the button does receive touches; otherwise an unchanged
    // count later would prove little.
    Tap({100, 100});
    EXPECT_EQ(beneath, 1);

    ParentalGate::Ask([this] { ++passed; });
    world.Frames(1);
    Tap({100, 100});
    Tap({540, 1800});
    EXPECT_EQ(beneath, 1);
}

TEST_F(Gate, ClosingOrLeavingRunsNothing) {
    for (const char* how : {"cross", "back", "scene"}) {
        passed = 0;
        ParentalGate::Ask([this] { ++passed; });
        world.Frames(1);
        ASSERT_NE(ParentalGate::Shown(), nullptr) << how;
        if (std::string(how) == "cross") Tap(Center("GateClose"));
        else if (std::string(how) == "back") EXPECT_TRUE(ParentalGate::CloseShown());
        else world.Open("Screen", [] {});
        world.Frames(2);
        EXPECT_EQ(ParentalGate::Shown(), nullptr) << how;
        EXPECT_EQ(GameObject::Find("GateHold"), nullptr) << how;
        world.Seconds(ParentalGate::kHoldSeconds + 1);
        EXPECT_EQ(passed, 0) << how;
    }
    EXPECT_FALSE(ParentalGate::CloseShown());
}

// On a screen with its own back-key handling, the key closes the check and nothing beneath it.
TEST_F(Gate, TheScreensBackKeyClosesTheCheckFirst) {
    int homes = 0;
    world.engine().BeginBuild();
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* home = GameObject::CreateWith<RectTransform>("Home", canvas->transform());
    home->AddComponent<Image>();
    Button* homeBtn = home->AddComponent<Button>();
    homeBtn->Bind("HomeClick.HomeBtn", [&homes] { ++homes; });
    canvas->AddComponent<BackKeyHandler>()->fallback = homeBtn;
    world.engine().EndBuild();
    ParentalGate::Ask([this] { ++passed; });
    world.Frames(1);
    input.InjectBackKey();
    world.Frames(2);
    EXPECT_EQ(ParentalGate::Shown(), nullptr);
    EXPECT_EQ(homes, 0);
    // The check used up the first key press; with it gone, this second one reaches the fallback
    // button and raises homes to 1.
    input.InjectBackKey();
    world.Frames(1);
    EXPECT_EQ(homes, 1);
    EXPECT_EQ(passed, 0);
}

TEST_F(Gate, ASecondRequestReplacesTheFirstAction) {
    int first = 0;
    ParentalGate::Ask([&first] { ++first; });
    ParentalGate::Ask([this] { ++passed; });
    world.Frames(1);
    // Both requests come before any frame runs, yet the lookup by name must already give the shown
    // check, not a leftover from the first.
    EXPECT_EQ(GameObject::Find("ParentalGate"), ParentalGate::Shown()->gameObject());
    Hold("GateHold", ParentalGate::kHoldSeconds + 0.1f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(passed, 1);
}

}  // namespace
