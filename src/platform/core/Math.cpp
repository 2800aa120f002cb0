#include "platform/core/Math.h"

namespace ws {

namespace {

// AngleAxis about an axis of length one, which normalising leaves as it is. A zero angle (most
// Euler turns of a 2D game have two) has its own sine and a cosine of one, exactly what the
// library returns for it, without the call.
Quat TurnAboutUnitAxis(float deg, Vec3 n) {
    const float h = deg * kDeg2Rad * 0.5f;
    const float s = h == 0 ? h : std::sin(h);
    return {n.x * s, n.y * s, n.z * s, h == 0 ? 1.0f : std::cos(h)};
}

}  // namespace

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    Quat qx = TurnAboutUnitAxis(xDeg, {1, 0, 0});
    Quat qy = TurnAboutUnitAxis(yDeg, {0, 1, 0});
    Quat qz = TurnAboutUnitAxis(zDeg, {0, 0, 1});
    return qy * qx * qz;
}

Quat Quat::AngleAxis(float deg, Vec3 axis) {
    Vec3 n = axis.Normalized();
    float h = deg * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative such as -1e-6 plus 360 rounds to exactly 360.0f, so this second check brings
    // it back to 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): q = qy * qx * qz.
    float sx = 2.0f * (w * x - y * z);
    sx = std::clamp(sx, -1.0f, 1.0f);
    float ex, ey, ez;
    // Near X = ±90 degrees the Y and Z turns share one axis and can't be told apart, so the whole
    // turn goes to Y and Z is 0.
    if (std::fabs(sx) > 0.99999f) {
        ex = std::asin(sx);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    } else {
        ex = std::asin(sx);
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

Vec3 Quat::Rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = u.Cross(v) * 2.0f;
    return v + t * w + u.Cross(t);
}

Quat Quat::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) return Identity();
    return {x / l, y / l, z / l, w / l};
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    float d = Dot(a, b);
    // b and -b are the same rotation; flipping the sign takes the shorter arc.
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // Here sin(th) nears zero, and the weights below would divide by it.
    if (d > 0.9995f) {
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float DeltaAngle(float a, float b) {
    // From 350 to 10, fmod gives -340, and the second correction makes it 20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace ws
