/*
 * Steps tweens through known spans of time and compares the animated value, the completion count
 * and the number of live tweens with worked-out figures. Some cases call Advance themselves for
 * exact steps; others register the service with a TestWorld's engine and let the game clock drive
 * it. The tween:: shortcuts are not handed a service, so the cases build one first. Callbacks
 * capture locals by reference, so those locals have to stay alive for as long as time is being
 * run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/tween/TweenService.h"
#include "platform/tween/TweenShortcuts.h"
#include "support/TestWorld.h"

using namespace ws;

namespace {

// The engine gets a bare pointer to the service, so the destructor takes it out again while both
// still exist. Members die in reverse order, tweens before world; without the removal the engine
// would outlive a system it still points to.
struct TweenWorld {
    test::TestWorld world;
    TweenService tweens;
    TweenWorld() { world.engine().AddSystem(&tweens); }
    ~TweenWorld() { world.engine().RemoveSystem(&tweens); }
};

// Angles equal as orientations.
float AngleGap(float a, float b) { return std::fabs(DeltaAngle(a, b)); }

// A linear 0 -> 1 value tween of one second, stepped by the service directly.
struct ValueTween {
    float value = 0;
    // A count and not a flag, so that a second call of the callback would show.
    int completed = 0;
    Tween t;
    ValueTween(TweenService& s, int loops, LoopType type) {
        // The lambdas capture this, so the object must stay at one address and outlive the last
        // Advance that can still reach the tween.
        t = s.To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f)
                .SetEase(Ease::Linear)
                .SetLoops(loops, type)
                .OnComplete([this] { ++completed; });
    }
};

TEST(TweenLoops, PhasesOfRestartAndYoyo) {
    struct Case {
        int loops;
        LoopType type;
        float at;        // seconds run
        float value;
        bool finished;
    };
    // Whole passes are cut off first, then yoyo mirrors each second pass. At 1.25 the second pass
    // is a quarter done: restart gives 0.25, yoyo 1 - 0.25 = 0.75. With -1 loops the tween never
    // ends: 11.25 lies in the twelfth pass, which runs backwards, so again 0.75.
    const Case cases[] = {
        {1, LoopType::Restart, 0.25f, 0.25f, false},
        {1, LoopType::Restart, 1.0f, 1.0f, true},
        {2, LoopType::Restart, 1.25f, 0.25f, false},
        {2, LoopType::Restart, 1.75f, 0.75f, false},
        {2, LoopType::Restart, 2.0f, 1.0f, true},
        {2, LoopType::Yoyo, 0.25f, 0.25f, false},
        {2, LoopType::Yoyo, 1.25f, 0.75f, false},
        {2, LoopType::Yoyo, 1.75f, 0.25f, false},
        {2, LoopType::Yoyo, 2.0f, 0.0f, true},   // an even count ends back at the start
        {3, LoopType::Yoyo, 3.0f, 1.0f, true},
        {3, LoopType::Yoyo, 5.0f, 1.0f, true},   // no further change once done
        {-1, LoopType::Yoyo, 10.25f, 0.25f, false},
        {-1, LoopType::Yoyo, 11.25f, 0.75f, false},
        {-1, LoopType::Restart, 7.5f, 0.5f, false},
        {-1, LoopType::Restart, 100.25f, 0.25f, false},
    };
    for (const Case& c : cases) {
        // A new service for each case keeps activeCount down to this one tween.
        TweenService s;
        ValueTween v(s, c.loops, c.type);
        // The margin keeps a rounding error from adding a step. For 1.25 the loop runs at 0, 0.25,
        // 0.5, 0.75 and 1, which makes five steps.
        for (float run = 0; run < c.at - 1e-4f; run += 0.25f) s.Advance(0.25f);
        SCOPED_TRACE(testing::Message() << "loops " << c.loops << " yoyo " << (c.type == LoopType::Yoyo) << " at " << c.at);
        EXPECT_NEAR(v.value, c.value, 1e-5f);
        EXPECT_EQ(v.completed, c.finished ? 1 : 0);
        // A finished tween has left the service by the time the Advance that ended it returns; an
        // endless one stays counted.
        EXPECT_EQ(s.activeCount(), c.finished ? 0u : 1u);
    }
}

TEST(TweenTiming, SpeedBasedDurationIsDistanceOverSpeed) {
    struct Case {
        Vec3 from, to;
        float speed, duration;
    };
    // The first distance is sqrt(9 + 16) = 5, which at speed 5 takes one second. The last has no
    // distance at all and must give a duration of 0, not a division gone wrong.
    const Case cases[] = {
        {{0, 0, 0}, {3, 4, 0}, 5.0f, 1.0f},
        {{0, 0, 0}, {34, 0, 0}, 15.0f, 34.0f / 15.0f},
        {{1, 1, 0}, {1, 1, 0}, 2.0f, 0.0f},
    };
    for (const Case& c : cases) {
        TweenWorld w;
        GameObject* go = GameObject::Create("mover");
        go->transform()->SetLocalPosition(c.from);
        // With SetSpeedBased the third argument is read as units per second instead of seconds.
        Tween t = tween::LocalMove(go->transform(), c.to, c.speed).SetSpeedBased().SetEase(Ease::Linear);
        // A step of no length is enough for Duration() to give the computed seconds, and it uses
        // up no time, so the two half steps below still add up to the whole.
        w.tweens.Advance(0.0f);
        EXPECT_NEAR(t.Duration(), c.duration, 1e-5f);
        if (c.duration > 0) {
            w.tweens.Advance(c.duration * 0.5f);
            EXPECT_NEAR(Vec3::Distance(go->transform()->localPosition(), Vec3::Lerp(c.from, c.to, 0.5f)), 0.0f, 1e-4f);
        }
        // Two rounded halves can fall just short of the whole, so a little extra time carries the
        // tween over its end. The end position is then compared exactly.
        w.tweens.Advance(c.duration * 0.5f + 1e-4f);
        EXPECT_EQ(go->transform()->localPosition(), c.to);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST(TweenRotate, FastTakesTheShorterArcToTheSameOrientation) {
    struct Case {
        float fromZ, toZ;
        RotateMode mode;
        float quarterZ;  // orientation a quarter of the way
        float endZ;
    };
    // Plain runs through the numbers as given: 2024 / 4 = 506, and 350 to 10 is a change of -340,
    // so a quarter of it ends at 350 - 85 = 265. Fast goes up 20 degrees from 350 instead, and a
    // quarter of that gives 355.
    const Case cases[] = {
        // 2024 is 224 as an orientation; the shorter way there is 136 degrees clockwise.
        {0, 2024, RotateMode::Fast, -34, 224},
        {0, 2024, RotateMode::Plain, 506, 224},
        {350, 10, RotateMode::Fast, 355, 10},
        {350, 10, RotateMode::Plain, 265, 10},
        {0, 90, RotateMode::Fast, 22.5f, 90},
    };
    for (const Case& c : cases) {
        TweenWorld w;
        GameObject* go = GameObject::Create("item");
        go->transform()->SetEulerAngles({0, 0, c.fromZ});
        tween::Rotate(go->transform(), {0, 0, c.toZ}, 1.0f, c.mode).SetEase(Ease::Linear);
        SCOPED_TRACE(testing::Message() << c.fromZ << " -> " << c.toZ << " fast " << (c.mode == RotateMode::Fast));
        w.tweens.Advance(0.25f);
        // Compared as orientations, since 506 and 146 are the same angle and the transform may
        // report either.
        EXPECT_LT(AngleGap(go->transform()->eulerAngles().z, c.quarterZ), 1e-3f);
        w.tweens.Advance(0.75f);
        EXPECT_LT(AngleGap(go->transform()->eulerAngles().z, c.endZ), 1e-3f);
    }
}

TEST(TweenTiming, DelayHoldsAndStartValueIsReadWhenItEnds) {
    TweenWorld w;
    GameObject* go = GameObject::Create("button");
    Transform* t = go->transform();
    tween::Scale(t, 2.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    w.tweens.Advance(0.25f);
    EXPECT_EQ(t->localScale(), Vec3::One());
    t->SetLocalScale({0, 0, 0});  // changed during the delay: the tween starts from here
    // The two quarter steps use up exactly the half second of delay, so the tween has no time of
    // its own yet and the scale set by hand still stands.
    w.tweens.Advance(0.25f);
    EXPECT_EQ(t->localScale(), Vec3(0, 0, 0));
    // Halfway from 0 to 2 is 1. A start value read when the tween was made would have given 1.5.
    w.tweens.Advance(0.5f);
    EXPECT_NEAR(t->localScale().x, 1.0f, 1e-5f);
    // A step that overruns the delay carries the rest into the tween.
    TweenService s;
    float v = 0;
    s.To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    // 0.75 s less the 0.5 s delay leaves 0.25 s of a one-second tween.
    s.Advance(0.75f);
    EXPECT_NEAR(v, 0.25f, 1e-5f);
}

TEST(TweenLife, OnCompleteRunsOnceOnTheGameClock) {
    TweenWorld w;
    GameObject* go = GameObject::Create("panel");
    int done = 0;
    tween::Scale(go->transform(), {1.1f, 1.1f, 0}, 0.3f).OnComplete([&] { ++done; });
    w.world.Seconds(0.25f);
    EXPECT_EQ(done, 0);
    w.world.Seconds(1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(go->transform()->localScale(), Vec3(1.1f, 1.1f, 0));

    struct Case {
        bool complete;
        int calls;
        float scale;
    };
    // Kill(true) puts the end value in place and runs the callback; Kill(false) leaves the scale
    // where it was, here still 1 as no time has passed.
    for (const Case c : {Case{true, 1, 3.0f}, Case{false, 0, 1.0f}}) {
        int calls = 0;
        go->transform()->SetLocalScale(Vec3::One());
        Tween t = tween::Scale(go->transform(), 3.0f, 1.0f).OnComplete([&] { ++calls; });
        t.Kill(c.complete);
        t.Kill(c.complete);  // a second kill finds nothing
        // Longer than the tween itself, so one that had survived the kill would change the scale
        // or call back in this time.
        w.world.Seconds(1.5f);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(go->transform()->localScale().x, c.scale);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST(TweenLife, DiesSilentlyWithItsObject) {
    TweenWorld w;
    GameObject* go = GameObject::Create("bubble");
    int done = 0;
    Tween t = tween::Scale(go->transform(), 0.0f, 0.25f).SetDelay(0.1f).OnComplete([&] { ++done; });
    w.world.Frames(3);
    GameObject::Destroy(go);
    // Delay and tween need 0.35 s together, so this second would be ample for the callback to run
    // if the tween had outlived its object.
    w.world.Seconds(1.0f);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(w.tweens.activeCount(), 0u);
    t.Kill(true);  // harmless on a dead tween
    EXPECT_EQ(done, 0);
}

TEST(TweenLife, DestroyInOnCompleteAndChainedTweens) {
    // The foam bubble's pattern: shrink, then destroy itself when done; a callback may start more.
    TweenWorld w;
    GameObject* go = GameObject::Create("foam");
    int second = 0;
    // The second tween is made while the service is finishing the first. Both lambdas refer to the
    // test's own locals, which outlive the run below.
    tween::Scale(go->transform(), 0.0f, 0.25f).OnComplete([&] {
        tween::Scale(go->transform(), 1.0f, 0.1f).OnComplete([&] {
            ++second;
            GameObject::Destroy(go);
        });
    });
    w.world.Seconds(1.0f);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(GameObject::Find("foam"), nullptr);
}

}  // namespace

// The setter is called from inside the service's step and adds tweens there, up to 300 in a call
// and 600 in all. Storage that grows at that moment must not pull the running tween, or its
// setter, from under the call.
TEST(TweenPool, ASetterThatMakesManyTweensKeepsWorking) {
    ws::test::TestWorld w;
    ws::TweenService service;
    w.engine().AddSystem(&service);
    w.Open("S", [] {});
    ws::GameObject* go = ws::GameObject::Create("Label");
    int made = 0;
    float value = 0;
    auto* t = go->transform();
    ws::tween::To([&] { return value; },
                  [&, t](float v) {
                      value = v;
                      for (int i = 0; made < 600 && i < 300; ++i, ++made) ws::tween::Scale(t, 1.2f, 0.1f);
                  },
                  1.0f, 0.2f);
    w.Seconds(0.5f);
    EXPECT_EQ(made, 600);
    EXPECT_FLOAT_EQ(value, 1.0f);
    // The service is declared after the world and so is destroyed first; it has to be unregistered
    // before that.
    w.engine().RemoveSystem(&service);
}
