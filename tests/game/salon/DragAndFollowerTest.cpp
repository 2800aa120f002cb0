// The follower, the shower and thrown-away accessories on the real working scene.
#include <gtest/gtest.h>

#include "game/salon/FingerMove.h"
#include "game/salon/SalonWorld.h"
#include "game/salon/WorkingDrag.h"
#include "platform/physics/BoxCollider2D.h"
#include "scenes/GameScenes.h"

namespace ws::test {
namespace {

class Salon : public SalonWorld {
public:
    Salon() : SalonWorld(2) {
        world.Open("3.WorkingScene", BuildWorkingScene);
        Frames(2);
        follower = GameObject::Find("ToolFollower");
        shower = GameObject::Find("Shower");
    }
    GameObject* follower = nullptr;
    GameObject* shower = nullptr;
};

// The follower has three children without a trail and the trail makes a fourth, so a second trail
// during the drag would show as five. The second pass checks that a release leaves the follower
// ready for another touch.
TEST(FingerMove, OneTrailPerScissorsTouchAndParkedOnRelease) {
    Salon s;
    s.controller().Scissor_Click();
    for (int touch = 0; touch < 2; ++touch) {
        s.Down({1, 6});
        s.Frames(1);
        for (int i = 0; i < 20; ++i) {
            s.Move({1 + 0.05f * static_cast<float>(i), 6});
            s.Frames(1);
        }
        EXPECT_EQ(s.follower->transform()->childCount(), 4) << "one trail for the whole touch";
        // The last step is i = 19, so the finger ends at 1 + 0.05 * 19 = 1.95.
        EXPECT_NEAR(s.follower->transform()->position().x, 1.95f, 0.03f);
        s.Up({2, 6});
        s.Frames(1);
        EXPECT_EQ(s.follower->transform()->childCount(), 3);
        EXPECT_EQ(s.follower->transform()->localPosition(), (Vec3{FingerMove::kParkX, 0, 0}));
    }
}

TEST(FingerMove, CombBringsItsBoxUntilRelease) {
    Salon s;
    s.controller().Comb_Click();
    s.Down({0, 6});
    s.Frames(2);
    auto* box = s.follower->GetComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->size, (Vec2{0.55f, 0.55f}));
    s.Up({0, 6});
    s.Frames(1);
    EXPECT_EQ(s.follower->GetComponent<BoxCollider2D>(), nullptr);
}

// Strands are triggers and overlap at their roots; only the tool's contacts are worth a step.
TEST(FingerMove, OnlyTheToolPairsWithStrands) {
    Salon s;
    EXPECT_EQ(s.physics.pairCount(), 0u);
    GameObject* strand = GameObject::FindWithTag("Curl1");
    ASSERT_NE(strand, nullptr);
    // Pressing at the centre of the strand's own bounds puts the comb's box on a strand.
    const Aabb2 b = strand->GetComponent<BoxCollider2D>()->WorldShape().bounds;
    s.controller().Comb_Click();
    s.Down((b.min + b.max) * 0.5f);
    s.Frames(2);
    EXPECT_GT(s.physics.pairCount(), 0u);
    EXPECT_LT(s.physics.pairCount(), 24u);
}

TEST(WorkingDrag, ShowerStaysInItsBoxTrailsTheFingerAndComesBack) {
    Salon s;
    MainController& c = s.controller();
    const Vec3 rest = s.shower->transform()->position();
    s.Down(rest.xy());
    s.Frames(1);
    EXPECT_FALSE(c.Blower_bool);
    s.Move({-6, -6});  // far outside the box
    s.Frames(1);
    const Vec3 first = s.shower->transform()->position();
    EXPECT_GT(first.x, 0.0f) << "it trails rather than jumps";
    s.Frames(120);
    const Vec3 p = s.shower->transform()->position();
    // The finger waits at (-6, -6), past the left and lower limits, so after 120 frames the shower
    // rests in the corner (0, 10.6) of its box.
    EXPECT_NEAR(p.x, 0, 0.01f);
    EXPECT_NEAR(p.y, 10.6f, 0.01f);
    EXPECT_TRUE(c.Shower_Bool);
    s.Up({-6, -6});
    s.Seconds(0.5f);
    EXPECT_FALSE(c.Shower_Bool);
    EXPECT_NEAR((s.shower->transform()->position() - rest).Length(), 0, 0.01f);
}

struct DropCase {
    const char* tag;
    float distance;
    bool thrown;
};

class DropTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropTest, ThrownAwayOnlyBeyondItsLimit) {
    const DropCase& k = GetParam();
    Salon s;
    MainController& c = s.controller();
    // A necklace is measured from PlaceObj and the other tag from FaceObj.
    Transform* anchor = std::string(k.tag) == "Necklace" ? c.PlaceObj.get() : c.FaceObj.get();
    ASSERT_NE(anchor, nullptr);
    GameObject* item = GameObject::Create("Item", c.FaceObj.get());
    item->SetTag(k.tag);
    auto* drag = item->AddComponent<WorkingDrag>();
    // SetPosition works in world space, so the distance counts from the anchor even though the
    // item's parent is FaceObj in both cases.
    item->transform()->SetPosition(anchor->position() + Vec3{k.distance, 0, 0});
    // The item did not come from a button, so the counter is set by hand; a throw must take off
    // exactly one, 5 to 4.
    c.ObjCount = 5;
    // The Ref turns false once the item is destroyed, which the raw pointer could not tell.
    Ref<GameObject> alive(item);
    drag->OnPointerUp();
    s.Seconds(0.5f);
    EXPECT_EQ(!alive, k.thrown) << k.tag << " at " << k.distance;
    EXPECT_EQ(c.ObjCount, k.thrown ? 4 : 5);
}

// Each limit is tested at its value and 0.01 beyond: at exactly 2.5, or 1.5 for a necklace, the
// item stays.
INSTANTIATE_TEST_SUITE_P(Limits, DropTest, ::testing::Values(DropCase{"Untagged", 2.5f, false}, DropCase{"Untagged", 2.51f, true},
                                                             DropCase{"Necklace", 1.5f, false}, DropCase{"Necklace", 1.51f, true}));

}  // namespace
}  // namespace ws::test
