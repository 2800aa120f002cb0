/*
 * Converts the offset to PP into yaw and pitch each frame, with roll held at 0.
 */
#include "ui/LookSc.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace ws {

void LookSc::Update() {
    if (!PP) return;
    Vec3 d = PP->position() - transform()->position();
    float len = d.Length();
    // At zero distance there is no direction and the division below would break.
    if (len <= 0) return;
    constexpr float kDeg = 57.29578f;
    float yaw = std::atan2(d.x, d.z) * kDeg;
    float pitch = -std::asin(d.y / len) * kDeg;
    transform()->SetRotation(Quat::Euler(pitch, yaw, 0));
}

}  // namespace ws
