// A two-tone strand's tip colour: kept under its own key beside the strand's six, restored with
// them, dropped when damaged; and drawn as a fade from root to tip.
#include <gtest/gtest.h>

#include "game/salon/HairInit.h"
#include "game/salon/HairTip.h"
#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/SpriteMesh.h"
#include "platform/storage/Preferences.h"
#include "support/TestWorld.h"

namespace ws::test {
namespace {

// Must match the names BuildStrand gives the three objects, or the tests would seed and read keys
// that belong to no strand.
const std::string kPrefix = "All_CatHairsNode1Strand";

// Leaves out the spring and HairWorking, so the tip has to be saved and restored without either of
// them.
GameObject* BuildStrand() {
    GameObject* group = GameObject::Create("All_CatHairs");
    GameObject* node = GameObject::Create("Node1", group->transform());
    GameObject* s = GameObject::Create("Strand", node->transform());
    s->SetTag("Curl1");
    s->AddComponent<SpriteMeshInstance>();
    s->AddComponent<HairInit>()->ColorVal = "A0B0C0";
    return s;
}

TEST(HairTip, SavedWithTheLookAndBackAtTheNextStart) {
    TestWorld world;
    GameObject* s = nullptr;
    world.Open("3.WorkingScene", [&] { s = BuildStrand(); });
    world.Frames(1);
    EXPECT_EQ(HairTip::Of(*s), nullptr);
    // A plain strand has no tip to look up, which is why the tip comes from Ensure here. It is
    // filled in before the strand leaves the salon, because leaving is what saves it.
    HairTip& tip = HairTip::Ensure(*s);
    tip.on = true;
    tip.color = Color::FromBytes(0x3A, 0x86, 0xFF);
    world.Open("Elsewhere", [] {});
    world.Frames(1);
    EXPECT_EQ(Prefs::GetString(kPrefix + "Tip_Val"), "3A86FF");
    // The builder points s at the new strand, as the old one went with its scene. Opening the
    // selection shows that a tip also comes back outside the salon.
    world.Open("2.CharacterSelection", [&] { s = BuildStrand(); });
    world.Frames(1);
    ASSERT_NE(HairTip::Of(*s), nullptr);
    EXPECT_EQ(HairTip::Of(*s)->color, Color::FromBytes(0x3A, 0x86, 0xFF));
}

// One stored state and whether a tip should come of it. The text in what only names the case in a
// failure message.
struct StoredCase {
    const char* what;
    bool saved;  // the strand's own six keys exist
    const char* tip;  // null: no tip key
    bool expectTip;
};

class TipRestore : public ::testing::TestWithParam<StoredCase> {};

TEST_P(TipRestore, OnlyAWrittenColourGivesATip) {
    const StoredCase& k = GetParam();
    TestWorld world;
    if (k.saved) {
        // A position of 0 still marks the state as saved, because it is the key's presence that
        // counts, not its value.
        Prefs::SetFloat(kPrefix + "Pos_YVal", 0);
        Prefs::SetFloat(kPrefix + "Scale_YVal", 0.5f);
        Prefs::SetString(kPrefix + "Type_Val", "Curl1");
        Prefs::SetString(kPrefix + "Color_Val", "112233");
    }
    // Written even when the six keys are not. That case stores a good colour alone and still
    // expects no tip.
    if (k.tip) Prefs::SetString(kPrefix + "Tip_Val", k.tip);
    GameObject* s = nullptr;
    world.Open("3.WorkingScene", [&] { s = BuildStrand(); });
    world.Frames(1);
    EXPECT_EQ(HairTip::Of(*s) != nullptr, k.expectTip) << k.what;
}

// Of the texts tried, only six bare hex digits give a tip. Eight digits are refused, and so are
// six behind a hash sign, where the main colour would accept eight and ignore the alpha.
INSTANTIATE_TEST_SUITE_P(Stored, TipRestore, ::testing::Values(
    StoredCase{"an older build's look: no tip key", true, nullptr, false},
    StoredCase{"a plain strand saved by this build", true, "", false},
    StoredCase{"a two-tone strand", true, "FF6FB5", true},
    StoredCase{"a tip without the strand's own keys", false, "FF6FB5", false},
    StoredCase{"not a colour", true, "pinkish", false},
    StoredCase{"too long", true, "FF6FB5FF", false},
    StoredCase{"with alpha", true, "#FF6FB5", false}));

TEST(HairTip, TintFadesFromRootToTip) {
    const std::vector<Vec2> spine{{0, 0}, {0, 1}, {0, 2}};
    const Color root = Color::FromBytes(200, 0, 0), tip = Color::FromBytes(0, 0, 200);
    DrawVertex v[3];
    // The middle vertex lies 0.1 beside the spine but halfway along it, so its colour must follow
    // the distance from the root: half of 200 red and half of 200 blue, 100 each. The tolerance of
    // 2 leaves room for rounding, while both ends have to be exact.
    const Vec2 at[3] = {{0, 0}, {0.1f, 1}, {0, 2}};
    for (int i = 0; i < 3; ++i) {
        v[i].pos = at[i];
        // The vertices start in the root colour, so the tint has to change those further along the
        // spine and leave the first as it is.
        v[i].r = 200;
        v[i].g = v[i].b = 0;
    }
    HairTip::Tint(spine, root, tip, v, 3);
    EXPECT_EQ(v[0].r, 200);
    EXPECT_EQ(v[0].b, 0);
    EXPECT_NEAR(v[1].r, 100, 2);
    EXPECT_NEAR(v[1].b, 100, 2);
    EXPECT_EQ(v[2].r, 0);
    EXPECT_EQ(v[2].b, 200);
}

}  // namespace
}  // namespace ws::test
