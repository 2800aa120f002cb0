#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace ws {

// Shakes the whole hair group while the dryer blows; switched off, the group is back at rest.
class ObjectShake : public Behaviour {
public:
    Vec3 originPosition;
    Quat originRotation;
    float temp_shake_intensity = 0;
    Vec3 ObjPos;  // rest position of the hair group

    static constexpr float kIntensity = 0.03f;
    static constexpr float kRestAngle = -90;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
};

}  // namespace ws
