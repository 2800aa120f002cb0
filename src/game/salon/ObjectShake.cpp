/*
 * Jitters the object around the pose captured when it is enabled, so the sideways offsets do not
 * add up from frame to frame. Disabling puts it at ObjPos and kRestAngle, not back at the captured
 * pose.
 */
#include "game/salon/ObjectShake.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace ws {

void ObjectShake::OnEnable() {
    originPosition = transform()->localPosition();
    originRotation = transform()->rotation();
    temp_shake_intensity = kIntensity;
}

void ObjectShake::Update() {
    Transform* t = transform();
    const float r = Random::insideUnitSphere().x;
    t->SetLocalPosition({originPosition.x + r * kIntensity, t->localPosition().y, 0});
    auto jitter = [] { return Random::Range(-kIntensity, kIntensity) * 0.1f; };
    const Quat& o = originRotation;
    // Each component moves by at most 0.003, and the result must be normalised to remain a
    // rotation.
    const float qx = o.x + jitter(), qy = o.y + jitter(), qz = o.z + jitter(), qw = o.w + jitter();
    t->SetRotation(Quat(qx, qy, qz, qw).Normalized());
}

void ObjectShake::OnDisable() {
    transform()->SetLocalPosition(ObjPos);
    transform()->SetLocalEulerAngles({0, 0, kRestAngle});
}

}  // namespace ws
