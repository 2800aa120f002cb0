#pragma once
#include <cmath>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ws {

class PhysicsWorld;
class SpringBone;

// Sways one strand's bone chain each fixed step (before triggers). Switched off, it lays the
// bones back in their rest pose once and then writes nothing, so they stay where the game puts
// them; enabled again, it starts from that pose with no speed and springs back toward the rest
// pose taken on its first step. The swing is worked out in each bone's parent space, so a parent
// scaled along one axis (a strand's length) bends its bones as far as they are pulled, no more.
class SpringManager final : public Component {
public:
    float stiffness = 60;  // pull of each tip toward its rest place, per second squared
    float damping = 0.15f; // share of the tip's velocity lost each step
    Vec2 gravity;          // world units per second squared
    // A downward pull that grows with the cube of the chain's length (per second squared, per
    // world unit cubed): long hair hangs in a soft curve while short hair stays springy.
    float weight = 0;
    Vec2 wind;             // world units per second squared, set from outside (a dryer's blast)
    float maxAngle = 180;  // degrees a bone may swing from its rest direction (180: free)
    // Root first. Left empty, it is filled with the SpringBones under this object, in tree order.
    std::vector<Ref<SpringBone>> bones;

    ~SpringManager() override;
    void OnEnable() override;
    void OnDisable() override;

    void Step(float dt);
    // The chain's world length as last stepped, and the pull its weight gives it.
    float chainLength() const { return lastLength_; }
    float WeightPull() const { return weight * lastLength_ * lastLength_ * lastLength_; }
    // Takes the bones' present pose as their rest pose.
    void CaptureRestPose();

private:
    friend class PhysicsWorld;
    void StepBone(SpringBone& b, float dt);
    PhysicsWorld* world_ = nullptr;
    bool collected_ = false;
    Vec2 pull_;             // gravity, weight and wind of this step
    float chainLength_ = 0;  // world length of the chain, summed while stepping
    float lastLength_ = 0;
    float insideTanOf_ = NAN;  // the maxAngle insideTan_ was worked out for
    float insideTan_ = 0;      // a bone whose swing's tangent is under this is within maxAngle
};

}  // namespace ws
