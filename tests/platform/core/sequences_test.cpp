/*
 * Runs coroutines and delayed calls on behaviours in a test world and checks the exact frame in
 * which they resume, stop or refuse to start. A test opens a scene, which brings the frame counter
 * to 1, starts a sequence, steps virtual frames of 1/60 s and then compares what the behaviour
 * recorded. StartCoroutine runs a body up to its first await at once, so tick counts come out one
 * higher than the frames stepped. Behaviour pointers go stale with their object or scene and must
 * not be read after that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"

using namespace ws;

namespace {

struct Sequencer : Behaviour {
    std::vector<std::string> log;
    int ticks = 0;
    // The frame number in front lets one string check both order and timing, as in "31:after
    // 0.5s".
    void Note(std::string s) { log.push_back(std::to_string(Time::frameCount()) + ":" + s); }

    Task Waits() {
        Note("begin");
        co_await WaitSeconds(0.5f);
        Note("after 0.5s");
        co_await NextFrame();
        Note("next frame");
        co_await NextFixedStep();
        Note("fixed");
        co_await EndOfFrame();
        Note("end of frame");
        // The inner result comes back through the await: 20 goes in, Child suspends for one frame,
        // and 21 comes out.
        int v = co_await Child(20);
        Note("child " + std::to_string(v));
    }
    TaskOf<int> Child(int x) {
        co_await NextFrame();
        co_return x + 1;
    }
    Task Forever() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    Task StopsItself() {
        ++ticks;
        // The object goes inactive while this body is still executing, so the coroutine's state
        // has to last until the await below suspends it. Nothing resumes it after that, which
        // keeps ticks at 1.
        gameObject()->SetActive(false);  // stops this very sequence
        co_await NextFrame();
        ++ticks;  // never reached
    }
    void Ping() { Note("ping"); }
};

Sequencer* MakeScene(test::TestWorld& w) {
    Sequencer* s = nullptr;
    // The builder fills s through a reference, so it has to run before Open returns; callers use
    // the pointer straight away.
    w.Open("S", [&] { s = GameObject::Create("Seq")->AddComponent<Sequencer>(); });
    return s;
}

}  // namespace

TEST(Sequences, AwaitablesResumeInTheirPhases) {
    test::TestWorld w;
    Sequencer* s = MakeScene(w);
    s->StartCoroutine(s->Waits());
    w.Seconds(2);
    // Frame 1 at t=1/60; 0.5 s later is frame 31 (t = 31/60 >= 1/60 + 0.5).
    const std::vector<std::string> expected = {"1:begin", "31:after 0.5s", "32:next frame", "33:fixed",
                                               "33:end of frame", "34:child 21"};
    EXPECT_EQ(s->log, expected);
    EXPECT_EQ(s->RunningCount(), 0u);
}

TEST(Sequences, StopWithTheirObject) {
    test::TestWorld w;
    Sequencer* s = MakeScene(w);
    s->StartCoroutine(s->Forever());
    w.Frames(5);
    // One tick at the start plus one for each of the five frames.
    EXPECT_EQ(s->ticks, 6);
    s->gameObject()->SetActive(false);
    w.Frames(5);
    EXPECT_EQ(s->ticks, 6) << "deactivation stops the sequence";
    s->gameObject()->SetActive(true);
    w.Frames(5);
    EXPECT_EQ(s->ticks, 6) << "and it does not come back";

    // Only the old sequence is lost: the reactivated object accepts a new one.
    RoutineId id = s->StartCoroutine(s->Forever());
    EXPECT_TRUE(s->IsRunning(id));
    GameObject::Destroy(s->gameObject());
    w.Frames(2);
    EXPECT_EQ(GameObject::Find("Seq"), nullptr);
}

TEST(Sequences, ASequenceThatDeactivatesItsOwnObjectEndsCleanly) {
    test::TestWorld w;
    Sequencer* s = MakeScene(w);
    s->StartCoroutine(s->StopsItself());
    w.Frames(3);
    EXPECT_EQ(s->ticks, 1);
    EXPECT_EQ(s->RunningCount(), 0u);
}

TEST(Sequences, CannotStartOnAnInactiveObject) {
    test::TestWorld w;
    Sequencer* s = MakeScene(w);
    s->gameObject()->SetActive(false);
    RoutineId id = s->StartCoroutine(s->Forever());
    EXPECT_FALSE(id.valid());
    // Calling Forever() merely creates the task. Its body waits for a successful start, so not
    // even the first tick happens here.
    EXPECT_EQ(s->ticks, 0);
}

TEST(Sequences, DelayedCallsRunOnceAndCanBeCancelled) {
    test::TestWorld w;
    Sequencer* s = MakeScene(w);
    s->Invoke(&Sequencer::Ping, 0.1f);
    EXPECT_TRUE(s->IsInvoking(&Sequencer::Ping));
    w.Seconds(1);
    // 0.1 s is six frames of 1/60 s, counted from frame 1, hence 7. A single entry after a whole
    // second shows that the call does not repeat.
    EXPECT_EQ(s->log, (std::vector<std::string>{"7:ping"}));
    s->Invoke(&Sequencer::Ping, 0.1f);
    s->CancelInvoke(&Sequencer::Ping);
    w.Seconds(1);
    EXPECT_EQ(s->log.size(), 1u);
    // A call to a destroyed behaviour never runs.
    s->Invoke(&Sequencer::Ping, 0.5f);
    GameObject::Destroy(s->gameObject());
    w.Seconds(1);
    // The log went with the behaviour, so there is nothing left to compare; getting through the
    // second above is the test.
    SUCCEED();
}

TEST(Sequences, TimeAdvancesInVirtualFramesAndFixedStepsKeepPace) {
    test::TestWorld w;
    struct Counter : Behaviour {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    Counter* c = nullptr;
    w.Open("S", [&] { c = GameObject::Create("C")->AddComponent<Counter>(); });
    // Opening the scene took frame 1, so 59 more make 60 frames, or 1.0 s.
    w.Frames(59);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::time(), 1.0, 1e-6);
    EXPECT_NEAR(Time::deltaTime(), 1.0 / 60, 1e-6);
    // Fifty steps a second; the first frame's steps came before the behaviour started.
    EXPECT_NEAR(c->fixed, 50, 1);
}

namespace {
struct AwaitsLoad : Behaviour {
    bool resumed = false;
    Task Run() {
        auto op = SceneManager::LoadSceneAsync("Next");
        // The condition captures only this raw pointer, while op stays a local of the suspended
        // coroutine for as long as the wait lasts.
        AsyncOperation* load = op.get();
        co_await WaitUntil([load] { return load->isDone(); });
        resumed = true;  // never: the scene that ran this is gone by then
    }
};
}  // namespace

TEST(Sequences, AConditionHoldingTheLoadItWaitsForEndsWithItsScene) {
    test::TestWorld w;
    w.engine().RegisterScene("Next", [] { GameObject::Create("InNext"); });
    AwaitsLoad* a = nullptr;
    w.Open("S", [&] { a = GameObject::Create("A")->AddComponent<AwaitsLoad>(); });
    a->StartCoroutine(a->Run());
    w.Frames(10);
    // From here on a must not be read, as its object went away with scene S.
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
    EXPECT_NE(GameObject::Find("InNext"), nullptr);
    w.Frames(3);
}

namespace {
struct Nested : Behaviour {
    static int alive;
    struct Guard {
        Guard() { ++alive; }
        // Copies are counted too, so that each destructor call has a matching increment.
        Guard(const Guard&) { ++alive; }
        ~Guard() { --alive; }
    };
    TaskOf<int> Inner() {
        Guard g;
        for (;;) co_await NextFrame();
        co_return 1;
    }
    Task Outer() {
        int v = co_await Inner();
        (void)v;
    }
};
int Nested::alive = 0;
}  // namespace

TEST(Sequences, StoppingAnOuterSequenceDestroysTheInnerOneOnce) {
    test::TestWorld w;
    Nested* n = nullptr;
    w.Open("S", [&] { n = GameObject::Create("N")->AddComponent<Nested>(); });
    n->StartCoroutine(n->Outer());
    w.Frames(3);
    EXPECT_EQ(Nested::alive, 1);
    n->gameObject()->SetActive(false);
    // No frame is stepped in between, so the inner coroutine must be destroyed within SetActive
    // itself. A leaked Guard would leave 1 and a double destruction would give -1.
    EXPECT_EQ(Nested::alive, 0);
}

namespace {
struct Spinner : Behaviour {
    std::vector<int> frames;
    bool startFromUpdate = false;
    int zeroWaits = 0;
    Task WaitsAFrame() {
        frames.push_back(Time::frameCount());
        co_await NextFrame();
        frames.push_back(Time::frameCount());
    }
    Task SpinsOnZero() {
        for (;;) {
            ++zeroWaits;
            co_await WaitSeconds(0);
        }
    }
    void Update() override {
        if (startFromUpdate) {
            // Cleared before the start, so one request from the test starts one sequence.
            startFromUpdate = false;
            StartCoroutine(WaitsAFrame());
        }
    }
};
}  // namespace

TEST(Sequences, NextFrameAndZeroSecondsWaitForTheFollowingFrame) {
    test::TestWorld w;
    Spinner* s = nullptr;
    w.Open("S", [&] { s = GameObject::Create("Sp")->AddComponent<Spinner>(); });
    w.Frames(1);
    s->startFromUpdate = true;
    w.Frames(3);
    ASSERT_EQ(s->frames.size(), 2u);
    EXPECT_EQ(s->frames[1], s->frames[0] + 1) << "a wait asked for in Update ends in the next frame";

    s->StartCoroutine(s->SpinsOnZero());
    // Taken after the start has already made the first pass, so the difference counts resumes
    // only.
    const int before = s->zeroWaits;
    w.Frames(5);
    EXPECT_EQ(s->zeroWaits - before, 5) << "one resume a frame, not a loop inside one frame";
}
