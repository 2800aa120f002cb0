// A strand's spring chain lives under the strand's squash (scaled along its length only): it
// must bend as far as it is pulled, not by the squash ratio, and lie straight when switched off.
#include <cmath>

#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/SpringBone.h"
#include "platform/physics/SpringManager.h"

namespace ws::test {
namespace {

class StrandSpringTest : public physics::PhysicsTest {
protected:
    // A strand rooted at the origin pointing along +y, squashed to `length` of its 4 units, with
    // four bones of one unit each, as the animals' strands are built.
    SpringManager* Strand(float length) {
        GameObject* root = GameObject::Create("strand");
        root->transform()->SetLocalScale({1, length, 1});
        Transform* up = root->transform();
        auto* m = root->AddComponent<SpringManager>();
        for (int i = 0; i < 4; ++i) {
            GameObject* bone = GameObject::Create("Bone" + std::to_string(i + 1), up);
            bone->transform()->SetLocalPosition({0, i == 0 ? 0.0f : 1.0f, 0});
            auto* b = bone->AddComponent<SpringBone>();
            if (i == 3) b->tip = {0, 1, 0};
            m->bones.emplace_back(b);
            bones.push_back(bone->transform());
            up = bone->transform();
        }
        return m;
    }
    Vec2 Joint(size_t i) const {
        return i < bones.size() ? bones[i]->position().xy() : bones.back()->TransformPoint({0, 1, 0}).xy();
    }
    std::vector<Transform*> bones;
};

// Old fault: each bone turned by the world angle inside the squashed space, overshooting by the
// squash ratio, and the next bone corrected back: a zigzag instead of a line.
TEST_F(StrandSpringTest, SquashedStrandUnderASteadyPullLiesStraightAlongIt) {
    for (float length : {1.0f, 0.5f, 0.25f}) {
        bones.clear();
        SpringManager* m = Strand(length);
        m->stiffness = 0;
        m->damping = 0.2f;
        m->gravity = {10, 10};  // up and to the right, 45 degrees off the strand
        Steps(600);
        for (size_t i = 0; i < 4; ++i) {
            const Vec2 d = Joint(i + 1) - Joint(i);
            EXPECT_NEAR(std::atan2(d.y, d.x) * 57.29578f, 45.0f, 1.0f) << "length " << length << " bone " << i;
        }
        GameObject::Destroy(m->gameObject());
        world.Frames(1);
    }
}

TEST_F(StrandSpringTest, SwingStaysWithinTheLimitWhenTheStrandIsFlungRound) {
    SpringManager* m = Strand(0.3f);
    m->maxAngle = 30;
    float worst = 0;
    for (int i = 1; i <= 10; ++i) {  // a quarter turn in a fifth of a second
        m->transform()->SetLocalEulerAngles({0, 0, 9.0f * static_cast<float>(i)});
        Steps(1);
        for (Transform* b : bones) worst = std::max(worst, std::fabs(DeltaAngle(0, b->localEulerAngles().z)));
    }
    EXPECT_GT(worst, 5.0f) << "the chain trails the turn";
    EXPECT_LE(worst, 30.01f);
}

TEST_F(StrandSpringTest, SwitchedOffMidSwingTheChainLiesStraight) {
    SpringManager* m = Strand(0.3f);
    for (int i = 1; i <= 5; ++i) {
        m->transform()->SetLocalEulerAngles({0, 0, 15.0f * static_cast<float>(i)});
        Steps(1);
    }
    ASSERT_GT(std::fabs(DeltaAngle(0, bones.back()->localEulerAngles().z)), 1.0f);
    m->SetEnabled(false);
    for (Transform* b : bones) EXPECT_NEAR(DeltaAngle(0, b->localEulerAngles().z), 0, 1e-3f) << b->gameObject()->name();
}

}  // namespace
}  // namespace ws::test
