#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ws {

// One bone of a spring chain. Its tip (by default its first child) trails behind when the bone's
// parent moves and is pulled back toward the rest direction; the bone turns to point at it.
class SpringBone : public Component {
public:
    // The tip in the bone's local space; zero: the first child's local position.
    Vec3 tip;
    // Scales the manager's stiffness for this bone (tips are usually looser than roots).
    float stiffnessScale = 1;

private:
    friend class SpringManager;
    bool rested_ = false;   // rest pose taken
    bool moving_ = false;   // tip state valid
    Quat restLocal_;
    Vec3 tipLocal_;
    Vec3 builtFrom_, builtScale_, restTipInParent_;
    Vec2 pos_, prev_;
};

}  // namespace ws
