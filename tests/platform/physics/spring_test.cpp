// Spring chains: they sway when moved, settle when still, hang along gravity, and a disabled
// manager leaves the bones alone.
#include "PhysicsFixture.h"
#include "platform/physics/SpringBone.h"
#include "platform/physics/SpringManager.h"

namespace ws::test::physics {
namespace {

class SpringTest : public PhysicsTest {
protected:
    // A strand root with `n` bones of length 1 along +x, ending in a bare tip.
    SpringManager* Chain(int n, Vec3 at = {}) {
        GameObject* root = GameObject::Create("strand");
        root->transform()->SetPosition(at);
        Transform* parent = root->transform();
        bones.clear();
        for (int i = 0; i < n; ++i) {
            GameObject* bone = GameObject::Create("bone" + std::to_string(i), parent);
            bone->transform()->SetLocalPosition({i == 0 ? 0.0f : 1.0f, 0, 0});
            bone->AddComponent<SpringBone>();
            bones.push_back(bone->transform());
            parent = bone->transform();
        }
        tip = GameObject::Create("tip", parent)->transform();
        tip->SetLocalPosition({1, 0, 0});
        return root->AddComponent<SpringManager>();
    }
    std::vector<Quat> Pose() const {
        std::vector<Quat> q;
        for (Transform* b : bones) q.push_back(b->localRotation());
        return q;
    }
    std::vector<Transform*> bones;
    Transform* tip = nullptr;
};

TEST_F(SpringTest, ChainUnderGravitySettlesHangingStraightDown) {
    SpringManager* m = Chain(6);
    m->stiffness = 0;
    m->damping = 0.1f;
    m->gravity = {0, -10};
    Steps(600);
    Vec2 before = tip->position().xy();
    Steps(1);
    Vec2 after = tip->position().xy();
    EXPECT_LT((after - before).Length() / Time::fixedDeltaTime, 0.01f);  // tip speed, units/s
    EXPECT_NEAR(after.x, 0, 0.05f);
    EXPECT_NEAR(after.y, -6, 0.05f);
    for (size_t i = 1; i < bones.size(); ++i) EXPECT_NEAR(bones[i]->position().x, 0, 0.05f) << i;
}

// Weight grows with the chain's length: a long strand sagging from a sideways root droops much
// further than a short one, each bone within the swing limit; a wind pushes the other way.
TEST_F(SpringTest, WeightMakesLongChainsHangAndWindBendsThem) {
    struct Case {
        float boneLength;
        Vec2 wind;
    };
    auto droop = [&](const Case& c) {
        SpringManager* m = Chain(4);
        for (size_t i = 1; i < bones.size(); ++i) bones[i]->SetLocalPosition({c.boneLength, 0, 0});
        tip->SetLocalPosition({c.boneLength, 0, 0});
        m->stiffness = 120;
        m->damping = 0.2f;
        m->maxAngle = 30;
        m->weight = 2.2f;
        m->wind = c.wind;
        Steps(400);
        float worst = 0;
        for (Transform* b : bones) worst = std::max(worst, std::abs(DeltaAngle(0, b->localEulerAngles().z)));
        EXPECT_LE(worst, 30.01f) << "within the swing limit";
        const Vec2 d = tip->position().xy() - bones[0]->position().xy();
        GameObject::Destroy(bones[0]->parent()->gameObject());
        Steps(1);
        return std::atan2(-d.y, d.x) * kRad2Deg;  // degrees below the horizontal
    };
    const float shortDroop = droop({0.15f, {}});
    const float longDroop = droop({1.1f, {}});
    const float blown = droop({1.1f, {0, 250}});
    EXPECT_LT(shortDroop, 10.0f) << "short hair stays springy";
    EXPECT_GT(longDroop, 35.0f) << "long hair hangs";
    EXPECT_LT(blown, longDroop - 20) << "the dryer lifts it";
}

TEST_F(SpringTest, StiffChainSwaysWhenItsRootMovesAndSettlesBackToRest) {
    SpringManager* m = Chain(4);
    m->stiffness = 80;
    m->damping = 0.1f;
    const Vec3 restTip = tip->position();
    Steps(5);
    EXPECT_NEAR((tip->position() - restTip).Length(), 0, 1e-4f);  // at rest nothing moves

    float maxSwing = 0;
    for (int i = 1; i <= 20; ++i) {  // the root rises 2 units over 20 steps
        m->transform()->SetPosition({0, 0.1f * static_cast<float>(i), 0});
        Steps(1);
        maxSwing = std::max(maxSwing, std::fabs(DeltaAngle(0, bones.back()->localEulerAngles().z)));
    }
    EXPECT_GT(maxSwing, 2.0f);  // degrees: the tips trailed behind
    Steps(400);
    const Vec3 settled = tip->position() - Vec3{0, 2, 0};
    EXPECT_NEAR(settled.x, restTip.x, 0.01f);
    EXPECT_NEAR(settled.y, restTip.y, 0.01f);
}

TEST_F(SpringTest, DisabledManagerLeavesTheBonesExactlyWhereTheGamePutThem) {
    SpringManager* m = Chain(3);
    m->gravity = {0, -10};
    Steps(10);  // swinging down
    m->SetEnabled(false);
    bones[1]->SetLocalEulerAngles({0, 0, 33});  // the game poses a bone itself
    const std::vector<Quat> posed = Pose();
    for (int i = 0; i < 30; ++i) {
        m->transform()->SetPosition({0.05f * static_cast<float>(i), 0, 0});
        Steps(1);
    }
    EXPECT_EQ(Pose(), posed);
    // Enabled again, it picks up from that pose without a jump.
    m->SetEnabled(true);
    const Vec3 tipBefore = tip->position();
    Steps(1);
    EXPECT_LT((tip->position() - tipBefore).Length(), 0.05f);
}

TEST_F(SpringTest, SameMovesGiveTheSamePoseBitForBit) {
    auto run = [this](Vec3 at) {
        SpringManager* m = Chain(6, at);
        m->gravity = {0.3f, -4};
        for (int i = 0; i < 50; ++i) {
            m->transform()->SetPosition(at + Vec3{std::sin(0.2f * static_cast<float>(i)), 0, 0});
            Steps(1);
        }
        std::vector<Quat> pose = Pose();
        GameObject::Destroy(m->gameObject());
        world.Frames(1);
        return pose;
    };
    EXPECT_EQ(run({}), run({}));
}

}  // namespace
}  // namespace ws::test::physics
