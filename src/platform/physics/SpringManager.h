#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ws {

class PhysicsWorld;
class SpringBone;

// Sways one strand's bone chain each fixed step (before triggers). While disabled it writes
// nothing, so the bones stay exactly where the game put them; enabled again, it starts from that
// pose with no speed and springs back toward the rest pose taken on its first step.
class SpringManager : public Component {
public:
    float stiffness = 60;  // pull of each tip toward its rest place, per second squared
    float damping = 0.15f; // share of the tip's velocity lost each step
    Vec2 gravity;          // world units per second squared
    // Root first. Left empty, it is filled with the SpringBones under this object, in tree order.
    std::vector<Ref<SpringBone>> bones;

    ~SpringManager() override;
    void OnEnable() override;
    void OnDisable() override;

    void Step(float dt);
    // Takes the bones' present pose as their rest pose.
    void CaptureRestPose();

private:
    friend class PhysicsWorld;
    void StepBone(SpringBone& b, float dt);
    PhysicsWorld* world_ = nullptr;
    bool collected_ = false;
};

}  // namespace ws
