/*
 * Checks how an animator picks states and writes sampled clip values to its object and the
 * children below it. Small controllers are built from clips with known end points, then parameters
 * are set and time is advanced. A parameter change shows in the state once the animator ticks,
 * whereas Play takes effect inside the call. A frame is 1/60 s, so frames and seconds can be mixed
 * when following a test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestWorld.h"

using namespace ws;

namespace {

// The system is destroyed before the world, so the destructor removes it first; otherwise the
// engine would keep a dangling pointer.
struct AnimWorld {
    test::TestWorld world;
    AnimatorSystem system;
    AnimWorld() { world.engine().AddSystem(&system); }
    ~AnimWorld() { world.engine().RemoveSystem(&system); }
};

// Moves x in a straight line from 0 to toX over length seconds. The empty path addresses the
// animator's own object, so its position reveals how far the clip has run.
std::shared_ptr<AnimationClip> Slide(const char* name, float toX, float length, bool loop) {
    auto c = std::make_shared<AnimationClip>(name, loop);
    c->Key("", ClipProperty::Position, 0, Vec3{0, 0, 0}).Key("", ClipProperty::Position, length, Vec3{toX, 0, 0});
    return c;
}

// Idle, and a one-second reaction that returns to Idle when it ends.
std::shared_ptr<AnimatorController> Judge() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", Slide("idle", 0, 1, true));
    c->AddState("Happy", Slide("happy", 5, 1, false));
    c->AddState("Sad", Slide("sad", -5, 1, false));
    c->AddTrigger("Happy").AddTrigger("Sad");
    // An empty source name stands for any state other than the target itself. ExitTime(1) below
    // leaves after one full run of the clip, here 1 s.
    c->AddTransition("", "Happy").When("Happy");
    c->AddTransition("", "Sad").When("Sad");
    c->AddTransition("Happy", "Idle").ExitTime(1);
    c->AddTransition("Sad", "Idle").ExitTime(1);
    return c;
}

TEST(Animator, TriggerIsConsumedWhenItsTransitionIsTaken) {
    AnimWorld w;
    auto* a = GameObject::Create("judge")->AddComponent<Animator>();
    a->controller = Judge();
    w.world.Frames(2);
    EXPECT_TRUE(a->IsInState("Idle"));

    a->SetTrigger("Happy");
    EXPECT_TRUE(a->IsTriggerSet("Happy"));
    w.world.Frames(1);
    EXPECT_TRUE(a->IsInState("Happy"));
    EXPECT_FALSE(a->IsTriggerSet("Happy"));

    // Set again while in Happy: no self transition, so it waits, and fires once back in Idle.
    a->SetTrigger("Happy");
    w.world.Frames(30);
    EXPECT_TRUE(a->IsInState("Happy"));
    EXPECT_TRUE(a->IsTriggerSet("Happy"));
    // 30 frames plus 0.6 s make about 1.1 s: Happy ended at 1 s, Idle took over, and the waiting
    // trigger started Happy again. The state name looks unchanged, so the cleared trigger is the
    // evidence.
    w.world.Seconds(0.6f);
    EXPECT_TRUE(a->IsInState("Happy"));
    EXPECT_FALSE(a->IsTriggerSet("Happy"));
    w.world.Seconds(1.1f);
    EXPECT_TRUE(a->IsInState("Idle"));

    a->SetTrigger("Sad");
    a->ResetTrigger("Sad");
    w.world.Frames(2);
    EXPECT_TRUE(a->IsInState("Idle"));
    a->SetTrigger("Nope");  // unknown: a warning, nothing else
    w.world.Frames(1);
    EXPECT_TRUE(a->IsInState("Idle"));
}

TEST(Animator, BooleanTransitionsBothWays) {
    AnimWorld w;
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Still", Slide("still", 0, 1, true));
    c->AddState("Breathe", Slide("breathe", 1, 1, true));
    c->AddBool("StartAnim");
    c->AddTransition("Still", "Breathe").When("StartAnim", ConditionKind::IfTrue);
    c->AddTransition("Breathe", "Still").When("StartAnim", ConditionKind::IfFalse);
    auto* a = GameObject::Create("button")->AddComponent<Animator>();
    a->controller = c;

    struct Step {
        bool set;
        const char* state;
    };
    // A boolean is not used up by its transition: the repeated true must leave the state in
    // Breathe, and it takes a false to go back.
    for (const Step s : {Step{true, "Breathe"}, Step{true, "Breathe"}, Step{false, "Still"}, Step{true, "Breathe"}}) {
        a->SetBool("StartAnim", s.set);
        EXPECT_EQ(a->GetBool("StartAnim"), s.set);
        w.world.Frames(2);
        EXPECT_TRUE(a->IsInState(s.state)) << a->currentStateName();
    }
}

TEST(Animator, DisabledAnimatorHoldsItsPose) {
    AnimWorld w;
    GameObject* go = GameObject::Create("cat");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Sway", Slide("sway", 10, 1, true));
    auto* a = go->AddComponent<Animator>();
    a->controller = c;
    w.world.Seconds(0.5f);
    const float held = go->transform()->localPosition().x;
    EXPECT_GT(held, 3.0f);
    a->SetEnabled(false);
    w.world.Seconds(0.3f);
    EXPECT_EQ(go->transform()->localPosition().x, held);
    a->SetEnabled(true);
    w.world.Frames(1);
    // One frame adds 10/60, about 0.17; had the clip run on during the 0.3 s disabled, the object
    // would be about 3 units further.
    EXPECT_NEAR(go->transform()->localPosition().x, held + 10.0f / 60.0f, 1e-3f);
}

TEST(Animator, PlayJumpsAndChildrenAreReachedByPath) {
    AnimWorld w;
    GameObject* root = GameObject::Create("char");
    GameObject* eyes = GameObject::Create("Eyes", GameObject::Create("Head", root->transform())->transform());
    auto* eyeSprite = eyes->AddComponent<SpriteRenderer>();
    auto blink = std::make_shared<AnimationClip>("blink", false);
    blink->Key("Head/Eyes", 0, Color(1, 1, 1, 1)).Key("Head/Eyes", 1, Color(1, 0, 0, 0));
    blink->Key("Head", ClipProperty::RotationZ, 0, 0.0f).Key("Head", ClipProperty::RotationZ, 1, 90.0f);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", Slide("idle", 0, 1, true));
    c->AddState("Blink", blink);
    auto* a = root->AddComponent<Animator>();
    a->controller = c;
    w.world.Frames(1);
    a->Play("Blink", 0.5f);
    EXPECT_TRUE(a->IsInState("Blink"));
    // No frame runs between Play and these checks, so Play itself must sample the pose. Halfway
    // through a 1 s clip, green and alpha fall from 1 to 0.5 and Head turns 45 of 90 degrees.
    EXPECT_NEAR(eyeSprite->color.g, 0.5f, 1e-5f);
    EXPECT_NEAR(eyeSprite->color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(eyes->transform()->parent()->localEulerAngles().z, 45.0f, 1e-3f);
    a->Play("Missing");  // a warning; the state stays
    EXPECT_TRUE(a->IsInState("Blink"));
    w.world.Seconds(2.0f);  // not looping: holds the last key
    EXPECT_NEAR(eyeSprite->color.a, 0.0f, 1e-5f);
}

TEST(AnimationClip, SamplingOfLinearSteppedAndLoopingCurves) {
    auto clip = std::make_shared<AnimationClip>("c", true);
    clip->Key("", ClipProperty::Position, 0.5f, Vec3{2, 0, 0}).Key("", ClipProperty::Position, 1.5f, Vec3{4, 0, 0});
    clip->Key("", ClipProperty::Position, 2.0f, Vec3{0, 0, 0});  // the length is 2
    // The last argument makes this curve stepped: scale stays 1 until the key at 1 s, then jumps
    // to 3.
    clip->Curve("", ClipProperty::Scale, true);
    clip->Key("", ClipProperty::Scale, 0.0f, 1.0f).Key("", ClipProperty::Scale, 1.0f, 3.0f);
    struct Case {
        float t;
        float x;      // linear position x
        float scale;  // stepped scale
    };
    // Before the first key at 0.5 s the position holds that key's 2. At 1.75 s it is halfway from
    // 4 to 0, giving 2, and 3.0 s wraps to 1.0 s, halfway from 2 to 4, giving 3.
    const Case cases[] = {
        {0.0f, 2, 1}, {0.25f, 2, 1}, {1.0f, 3, 3}, {1.5f, 4, 3}, {1.75f, 2, 3},
        {2.25f, 2, 1},  // wrapped into the next loop
        {3.0f, 3, 3},
    };
    for (const Case& c : cases) {
        test::TestWorld world;
        auto ctl = std::make_shared<AnimatorController>();
        ctl->AddState("S", clip);
        GameObject* go = GameObject::Create("o");
        auto* a = go->AddComponent<Animator>();
        a->controller = ctl;
        // Ticking directly, with a fresh animator for each case and no animator system, makes the
        // sampled time exactly t.
        a->Tick(c.t);
        EXPECT_NEAR(go->transform()->localPosition().x, c.x, 1e-5f) << "t=" << c.t;
        EXPECT_EQ(go->transform()->localScale().y, c.scale) << "t=" << c.t;
    }
}

}  // namespace
