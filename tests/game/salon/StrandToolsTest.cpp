// Every contact tool on one strand: cuts, growth, springs, styles, dye, dryer, shampoo.
#include <gtest/gtest.h>

#include "game/salon/StrandFixture.h"
#include "platform/physics/SpringManager.h"
#include "platform/render/SpriteMesh.h"

namespace ws::test {
namespace {

// One cut: the strand's y scale before, where the finger rests, and the y scale wanted after. A
// cut leaves the strand ending at the finger, so a full strand touched at share 0.5 ends at 0.5.
struct CutCase {
    const char* what;
    bool trimmer;
    float startScale;
    float fingerShare;  // of the reach, along the strand
    float expected;
};

class CutTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutTest, CutsToTheFingerOrNot) {
    const CutCase& k = GetParam();
    StrandWorld w;
    w.SetScaleY(k.startScale);
    const float reach = kReach * k.startScale;
    // The share is taken of the shortened reach: at scale 0.1 the strand is 0.24 long, so share
    // 0.5 puts the finger 0.12 above the root. The tool is armed only after this frame, which
    // therefore cuts nothing.
    w.PointAt({kRoot.x, kRoot.y + reach * k.fingerShare});
    (k.trimmer ? w.controller().TrimmBool : w.controller().ScissorBool) = true;
    w.hair->CuttingHairs();
    // One pixel of finger error is 0.02 / 2.4, about 0.0083 of scale, which the 0.012 tolerance
    // below covers.
    w.Seconds(0.2f);
    // The finger lands on whole pixels: 0.02 units.
    EXPECT_NEAR(w.scale().y, k.expected, 0.012f) << k.what;
}

INSTANTIATE_TEST_SUITE_P(Tools, CutTest, ::testing::Values(
    CutCase{"scissors mid strand", false, 1.0f, 0.5f, 0.5f},
    CutCase{"scissors at the root cut nothing", false, 1.0f, 0.1f, 1.0f},
    CutCase{"scissors just above the root threshold", false, 1.0f, 0.2f, 0.2f},
    CutCase{"scissors beyond the tip cut nothing", false, 1.0f, 1.2f, 1.0f},
    CutCase{"scissors cannot cut a strand at 0.1", false, 0.1f, 0.9f, 0.1f},
    CutCase{"trimmer cuts a strand at 0.1", true, 0.1f, 0.5f, 0.05f},
    CutCase{"trimmer stops at 0.03", true, 0.03f, 0.9f, 0.03f}));

// Below 0.2 a call to CuttingHairs flips the spring manager, even when the finger touches nothing.
// Starting from enabled, four calls give off, on, off, on.
TEST(StrandTools, SpringPhysicsTogglesBelowPointTwoWhileContactGoesOn) {
    StrandWorld w;
    auto* springs = w.strand->GetComponentInChildren<SpringManager>(true);
    ASSERT_NE(springs, nullptr);
    w.controller().TrimmBool = true;
    w.SetScaleY(0.15f);
    w.PointAt({0, 20});  // out of reach: only the spring check acts
    std::vector<bool> seen;
    for (int i = 0; i < 4; ++i) {
        w.hair->CuttingHairs();
        seen.push_back(springs->enabled());
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
    // Switched off by hand, so that finding it enabled afterwards proves the call at exactly 0.2
    // turned it on.
    springs->SetEnabled(false);
    w.SetScaleY(0.2f);
    w.hair->CuttingHairs();
    EXPECT_TRUE(springs->enabled()) << "at 0.2 the springs come back";
}

TEST(StrandTools, GrowerStopsAtTheFirstStepAtOrAbove095) {
    StrandWorld w;
    w.controller().Grower_bool = true;
    w.SetScaleY(0.9f);
    // The finger stays down without further moves, so growth goes on frame by frame until the
    // limit stops it.
    w.Down(kRoot + Vec2{0, 0.5f});  // the follower's tip sits on the strand while held
    for (int i = 0; i < 120; ++i) w.Frames(1);
    const float y = w.scale().y;
    EXPECT_GE(y, 0.95f);
    // Growth may overshoot by one step of 0.02 * 0.85 = 0.017, so a strand just under 0.95 can end
    // near 0.967; the last term absorbs float rounding.
    EXPECT_LE(y, 0.95f + 0.02f * 0.85f + 1e-5f);
    EXPECT_TRUE(w.controller().combWork) << "any contact arms the comb's turn";
}

// A starting tag and frame, the tool held, and the state wanted after that many direct calls to
// CuttingHairs.
struct StyleCase {
    const char* what;
    const char* startTag;
    int startFrame;
    const char* tool;  // "Curl1", "Curl2", "Braid", "Straight"
    int steps;
    const char* endTag;
    int endFrame;
    int meshFrame;  // the frame shown at the end, of the end tag's frames
};
// Negative, so it cannot be mistaken for a frame index; it asks that the strand show the same mesh
// as before.
constexpr int kUnchanged = -1;

class StyleTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(StyleTest, OneFramePerStep) {
    const StyleCase& k = GetParam();
    StrandWorld w;
    MainController& c = w.controller();
    w.strand->SetTag(k.startTag);
    // Sets the frame number alone: the strand still shows the plain curl 1 mesh, whatever frame
    // the case starts from.
    w.hair->counter1 = k.startFrame;
    const std::string tool = k.tool;
    c.Curl1_bool = tool == "Curl1";
    c.Curl2_bool = tool == "Curl2";
    c.Braid_bool = tool == "Braid";
    c.Straight_bool = tool == "Straight";
    auto* mesh = w.strand->GetComponent<SpriteMeshInstance>();
    const auto before = mesh->mesh;
    for (int i = 0; i < k.steps; ++i) w.hair->CuttingHairs();
    EXPECT_EQ(w.strand->tag(), k.endTag) << k.what;
    EXPECT_EQ(w.hair->counter1, k.endFrame) << k.what;
    if (k.meshFrame == kUnchanged) {
        EXPECT_EQ(mesh->mesh, before) << k.what;
    } else {
        const std::string end = k.endTag;
        const auto& frames = end == "Curl1" ? c.Curl1_Sp : end == "Curl2" ? c.Curl2_Sp : c.Braid_Sp;
        EXPECT_EQ(mesh->mesh, frames[static_cast<size_t>(k.meshFrame)]) << k.what;
    }
}

// Changing style first unwinds the old one, then spends a step on the tag alone. Curl 1 at frame 5
// under the curl 2 tool takes five steps to reach 0, a sixth to become Curl2 at 0, and two more to
// reach frame 2. The switch swaps no mesh, so after six steps the plain curl 1 frame is still
// shown, the very mesh the test began with.
INSTANTIATE_TEST_SUITE_P(Styles, StyleTest, ::testing::Values(
    StyleCase{"curl 1 winds", "Curl1", 0, "Curl1", 3, "Curl1", 3, 3},
    StyleCase{"curl 1 holds at its last frame", "Curl1", 9, "Curl1", 2, "Curl1", 9, kUnchanged},
    StyleCase{"curl 2 winds curl 1 back first", "Curl1", 5, "Curl2", 5, "Curl1", 0, 0},
    StyleCase{"then switches the tag", "Curl1", 5, "Curl2", 6, "Curl2", 0, kUnchanged},
    StyleCase{"then winds curl 2", "Curl1", 5, "Curl2", 8, "Curl2", 2, 2},
    StyleCase{"braid from curl 2", "Curl2", 2, "Braid", 4, "Braid", 1, 1},
    StyleCase{"braid holds at 14", "Braid", 14, "Braid", 1, "Braid", 14, kUnchanged},
    StyleCase{"straightener unwinds", "Curl2", 3, "Straight", 2, "Curl2", 1, 1},
    StyleCase{"straightener on a braid at frame 0", "Braid", 0, "Straight", 1, "Curl1", 0, kUnchanged},
    StyleCase{"an unknown tag is left alone", "Untagged", 0, "Curl2", 3, "Untagged", 0, kUnchanged}));

TEST(StrandTools, DyeApproachesTheColourGeometrically) {
    StrandWorld w;
    MainController& c = w.controller();
    c.Color_Bool = true;
    c.HairColor_Selected = 1;  // blue
    auto* mesh = w.strand->GetComponent<SpriteMeshInstance>();
    mesh->color = Color(1, 1, 1, 1);
    float prevGap = 1;
    for (int i = 0; i < 5; ++i) {
        w.hair->CuttingHairs();
        const float gap = mesh->color.r;  // toward 0
        EXPECT_LT(gap, prevGap);
        // A step closes a fixed share of the remaining gap, so the ratio between neighbouring gaps
        // stays constant while red nears 0 without jumping there. No frame runs inside the loop,
        // so deltaTime does not change between steps.
        EXPECT_NEAR(gap / prevGap, 1 - Time::deltaTime() * 5.6f, 1e-4f);
        prevGap = gap;
    }
    // Blue is 1 in both the start and the target colour, so it must not drift.
    EXPECT_FLOAT_EQ(mesh->color.b, 1);
}

struct DryerCase {
    float y;
    bool blows;
};

class DryerTest : public ::testing::TestWithParam<DryerCase> {};

TEST_P(DryerTest, BlowsOnlyForPressesAboveThePanel) {
    StrandWorld w;
    w.controller().Blower_bool = true;
    // x = 3 is well off the strand at x = 0: the press height decides, not contact with hair. The
    // cases put the border between -2.33 and -2.2.
    w.Down({3, GetParam().y});
    w.Frames(3);  // every frame may lack a physics step; a press still reaches the next one
    EXPECT_EQ(w.hair->Tap, GetParam().blows);
    w.Up({3, GetParam().y});
    w.Frames(3);
    EXPECT_FALSE(w.hair->Tap);
}

INSTANTIATE_TEST_SUITE_P(Presses, DryerTest, ::testing::Values(DryerCase{-2.2f, true}, DryerCase{-2.33f, false},
                                                                 DryerCase{-5, false}, DryerCase{8, true}));

TEST(StrandTools, DryerPressOnAFrameWithoutPhysicsStepStillBlows) {
    // Shifting the press by 0 to 5 frames tries different positions relative to the physics steps;
    // a new world per round starts the count afresh.
    for (int offset = 0; offset < 6; ++offset) {
        StrandWorld w;
        w.controller().Blower_bool = true;
        w.Frames(offset);
        w.Down({3, 3});
        w.Frames(2);
        EXPECT_TRUE(w.hair->Tap) << "press after " << offset << " frames";
    }
}

TEST(StrandTools, ShampooHeldStillMakesAFoamEveryFrame) {
    StrandWorld w;
    MainController& c = w.controller();
    c.Shampo_Bool = true;
    c.hairbool = false;  // no clearing in between
    w.Down(kRoot + Vec2{0, 1});
    w.Frames(1);
    // The first frame's count is only bounded from below; the exact check is the growth
    // afterwards, one foam for each of five frames with the finger still.
    const size_t first = c.AllFoams.size();
    EXPECT_GE(first, 1u);
    w.Frames(5);
    EXPECT_EQ(c.AllFoams.size(), first + 5);
    GameObject* foam = c.AllFoams.back().get();
    ASSERT_NE(foam, nullptr);
    // Foam hangs beside the strand, not under it, so cutting or growing the strand does not scale
    // the bubbles.
    EXPECT_EQ(foam->transform()->parent(), w.strand->transform()->parent());
    EXPECT_NEAR(foam->transform()->position().z, -0.1f, 1e-4f);
}

TEST(StrandTools, CurlOneClearsFoamOnceAndDisarmsTheClearing) {
    StrandWorld w;
    MainController& c = w.controller();
    c.AllFoams.push_back(c.Foam.Instantiate());
    c.hairbool = true;
    c.Curl1_bool = true;
    // A single call both empties the list and drops hairbool, so later calls leave new foam alone
    // until Soundfunc raises the flag again.
    w.hair->CuttingHairs();
    EXPECT_TRUE(c.AllFoams.empty());
    EXPECT_FALSE(c.hairbool);
    c.Soundfunc();
    EXPECT_TRUE(c.hairbool) << "every reaction re-arms it";
}

}  // namespace
}  // namespace ws::test
