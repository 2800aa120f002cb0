/*
 * Injects pointer and back key events into the input system and checks what the static Input
 * queries report after each frame. The fixture joins an Input to a test world; tests inject
 * events, step a frame and read the state, which holds for that frame only. Changes injected
 * together are spread over several frames, so that a press and its release are both seen. Tests
 * that loop over cases share one world and must release the pointer before the next round.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "support/TestWorld.h"

using namespace ws;

namespace {

// One frame's reading: D down, U up, H held, B back, '.' nothing.
std::string Read() {
    std::string s;
    if (Input::GetPointerDown()) s += 'D';
    if (Input::GetPointerUp()) s += 'U';
    if (Input::GetPointer()) s += 'H';
    if (Input::GetBackKeyDown()) s += 'B';
    return s.empty() ? "." : s;
}

struct InputWorld : ::testing::Test {
    // Both members are built by the time this body runs. Since input is declared after world it is
    // destroyed first, so the destructor has to take it out of the engine before that.
    InputWorld() { world.engine().AddSystem(&input); }
    ~InputWorld() override { world.engine().RemoveSystem(&input); }
    std::vector<std::string> Frames(int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            world.Frames(1);
            out.push_back(Read());
        }
        return out;
    }
    test::TestWorld world;
    Input input;
};

TEST_F(InputWorld, InjectedGesturesGiveOneChangeAFrame) {
    using V = std::vector<std::string>;
    // A press already counts as held, giving "DH", while a release gives "U" without H. In the
    // last tap the back key does not overtake the release queued before it, so both show in frame
    // 2 as "UB".
    struct Case {
        const char* what;
        std::vector<char> script;  // d down, m move, u up, b back, all injected before the first frame
        V frames;
    } const cases[] = {
        {"tap: press, then release next frame", {'d', 'u'}, {"DH", "U", "."}},
        {"two taps in one go", {'d', 'u', 'd', 'u'}, {"DH", "U", "DH", "U", "."}},
        {"press and drag", {'d', 'm', 'm'}, {"DH", "H", "H"}},
        {"back key", {'b'}, {"B", ".", "."}},
        {"back during a tap waits its turn", {'d', 'u', 'b'}, {"DH", "UB", "."}},
        {"release without press", {'u'}, {".", ".", "."}},
    };
    for (const Case& c : cases) {
        Input::SetMultiTouchEnabled(true);
        float x = 10;
        for (char k : c.script) {
            if (k == 'd') input.InjectPointerDown({x, 20});
            if (k == 'm') input.InjectPointerMove({x += 5, 20});
            if (k == 'u') input.InjectPointerUp({x, 20});
            if (k == 'b') input.InjectBackKey();
        }
        EXPECT_EQ(Frames(static_cast<int>(c.frames.size())), c.frames) << c.what;
        // The drag case ends with the finger down; without this release the next case would start
        // in a held state.
        if (Input::GetPointer()) input.InjectPointerUp({x, 20});
        Frames(2);  // settle
    }
}

TEST_F(InputWorld, PositionFollowsThePressedFinger) {
    input.InjectPointerDown({10, 20});
    input.InjectPointerMove({30, 40});
    world.Frames(1);
    // The press and the move fall in the same frame, and the later position wins.
    EXPECT_EQ(Input::pointerPosition(), Vec2(30, 40));
    input.InjectPointerUp({50, 60});
    world.Frames(1);
    EXPECT_EQ(Input::pointerPosition(), Vec2(50, 60));
    EXPECT_TRUE(Input::GetPointerUp());
}

TEST_F(InputWorld, SecondFingerCountsOnlyWithMultiTouch) {
    for (bool multi : {false, true}) {
        Input::SetMultiTouchEnabled(multi);
        input.InjectPointerDown({10, 10}, 0);
        world.Frames(1);
        input.InjectPointerDown({200, 200}, 1);
        input.InjectPointerMove({250, 250}, 1);
        world.Frames(1);
        EXPECT_EQ(Input::touchCount(), multi ? 2 : 1);
        // Finger 0 alone drives the pointer, so finger 1 moves neither the position nor the down
        // flag, even when it is counted as a touch.
        EXPECT_EQ(Input::pointerPosition(), Vec2(10, 10)) << multi;
        EXPECT_FALSE(Input::GetPointerDown()) << multi;

        input.InjectPointerUp({250, 250}, 1);  // the second finger lifts: the pointer is still held
        world.Frames(1);
        EXPECT_FALSE(Input::GetPointerUp()) << multi;
        EXPECT_TRUE(Input::GetPointer()) << multi;
        EXPECT_EQ(Input::touchCount(), 1);

        // Lifting the first finger also leaves the state idle for the second pass of the loop.
        input.InjectPointerUp({10, 10}, 0);
        world.Frames(1);
        EXPECT_TRUE(Input::GetPointerUp()) << multi;
        EXPECT_EQ(Input::touchCount(), 0);
    }
}

TEST(Input, ReadsAsIdleWithoutAnInputSystem) {
    // This needs a plain TEST: the fixture would register an Input, and Current() must also be
    // null after earlier tests have torn theirs down.
    EXPECT_EQ(Input::Current(), nullptr);
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_EQ(Input::touchCount(), 0);
    Input::SetMultiTouchEnabled(false);  // no crash
}

}  // namespace
