#include "platform/physics/SpringManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SpringBone.h"

namespace ws {
namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

const Affine& ParentWorld(const Transform* t) {
    static const Affine identity;
    return t->parent() ? t->parent()->localToWorld() : identity;
}

}  // namespace

SpringManager::~SpringManager() {
    if (world_) world_->Remove(this);
}

void SpringManager::OnEnable() {
    // Resume from wherever the game left the bones, without a jolt.
    for (auto& r : bones)
        if (SpringBone* b = r.get()) b->moving_ = false;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Add(this);
}

void SpringManager::OnDisable() {
    if (world_) world_->Remove(this);
    // Switched off (a strand cut very short), the chain lies straight rather than frozen mid-swing.
    for (auto& r : bones)
        if (SpringBone* b = r.get(); b && b->rested_) b->transform()->SetLocalRotation(b->restLocal_);
}

void SpringManager::CaptureRestPose() {
    for (auto& r : bones)
        if (SpringBone* b = r.get()) b->rested_ = b->moving_ = false;
}

void SpringManager::Step(float dt) {
    if (!isActiveAndEnabled()) return;
    if (!collected_) {
        collected_ = true;
        if (bones.empty()) {
            std::vector<SpringBone*> found;
            gameObject()->GetComponentsInChildren<SpringBone>(found, true);
            for (SpringBone* b : found) bones.emplace_back(b);
        }
    }
    // The length is last step's: it changes only as fast as the grower or the scissors work.
    const float w = weight * chainLength_ * chainLength_ * chainLength_;
    lastLength_ = chainLength_;
    pull_ = gravity + wind + Vec2{0, -w};
    // A heavy chain standing up buckles: it tips over to the side it already leans to.
    if (w > 0 && !bones.empty())
        if (const SpringBone* first = bones.front().get()) {
            const Transform* t = first->transform();
            const Vec2 up = (t->TransformPoint(first->tip == Vec3{} && t->childCount() > 0
                                                   ? t->GetChild(0)->localPosition()
                                                   : first->tip)
                                 .xy() -
                             t->position().xy());
            const float len = up.Length();
            if (len > 1e-6f && up.y > 0) pull_.x += (up.x < 0 ? -1.0f : 1.0f) * w * 0.4f * (up.y / len);
        }
    if (maxAngle != insideTanOf_) {
        insideTanOf_ = maxAngle;
        // A margin far wider than the arc tangent's rounding keeps the shortcut on the safe side.
        insideTan_ = std::tan(maxAngle * kPi / 180) * (1 - 1e-3f);
    }
    chainLength_ = 0;
    for (auto& r : bones)
        if (SpringBone* b = r.get()) StepBone(*b, dt);
}

void SpringManager::StepBone(SpringBone& b, float dt) {
    Transform* t = b.transform();
    if (!b.rested_) {
        b.rested_ = true;
        b.restLocal_ = t->localRotation();
        b.tipLocal_ = b.tip;
        if (b.tipLocal_ == Vec3{} && t->childCount() > 0) b.tipLocal_ = t->GetChild(0)->localPosition();
        b.builtFrom_ = {NAN, NAN, NAN};
    }
    if (b.tipLocal_ == Vec3{}) return;  // nothing to point at

    // The rest tip in the parent's space only changes with the bone's own position or scale.
    const Vec3 lp = t->localPosition(), ls = t->localScale();
    if (!(lp == b.builtFrom_ && ls == b.builtScale_)) {
        b.builtFrom_ = lp;
        b.builtScale_ = ls;
        b.restTipInParent_ = lp + b.restLocal_.Rotate(b.tipLocal_.Scaled(ls));
    }
    // The parent may be squashed (a strand is scaled along its length only): the bone turns in
    // the parent's space, so the swing is worked out there and the tip kept on the ellipse the
    // bone really sweeps. Turning by the world angle would overshoot by the squash ratio.
    const Affine& parent = ParentWorld(t);
    const float a = parent.m[0], bb = parent.m[1], c = parent.m[3], d = parent.m[4];
    const float det = a * d - bb * c;
    if (std::fabs(det) < 1e-12f) return;  // flattened to a line: no direction to turn in
    auto toParent = [&](Vec2 v) { return Vec2{(d * v.x - bb * v.y) / det, (a * v.y - c * v.x) / det}; };
    auto toWorld = [&](Vec2 v) { return Vec2{a * v.x + bb * v.y, c * v.x + d * v.y}; };

    const Vec2 root = parent.Apply(lp).xy();
    const Vec2 restTip = parent.Apply(b.restTipInParent_).xy();
    const Vec2 restLocal = (b.restTipInParent_ - lp).xy();
    const float localLen = restLocal.Length();
    const float len = (restTip - root).Length();
    if (localLen < 1e-6f || len < 1e-6f) return;
    chainLength_ += len;
    if (!b.moving_) {
        b.moving_ = true;
        b.pos_ = b.prev_ = t->TransformPoint(b.tipLocal_).xy();
    }

    Vec2 vel = (b.pos_ - b.prev_) * (1 - damping);
    // A teleported parent would otherwise fling the tip round; cap a step's travel.
    const float vmax = len * 0.5f;
    if (float v = vel.Length(); v > vmax) vel = vel * (vmax / v);
    const Vec2 acc = (restTip - b.pos_) * (stiffness * b.stiffnessScale) + pull_;
    const Vec2 next = b.pos_ + vel + acc * (dt * dt);
    Vec2 dir = toParent(next - root);
    float dl = dir.Length();
    if (dl < 1e-6f) {
        dir = restLocal;
        dl = localLen;
    }
    dir = dir * (localLen / dl);
    if (maxAngle < 180) {
        const float limit = maxAngle * kPi / 180;
        const float side = Cross(restLocal, dir), ahead = restLocal.Dot(dir);
        // Well inside the limit, as nearly every bone is, no arc tangent is needed; near it
        // (or past it) the exact angle decides, as always.
        const bool wellInside = limit > 0 && ahead > 0 && (limit >= kPi / 2 || std::fabs(side) < ahead * insideTan_);
        if (const float swing = wellInside ? 0 : std::atan2(side, ahead); std::fabs(swing) > limit) {
            const float a2 = std::copysign(limit, swing), cs = std::cos(a2), sn = std::sin(a2);
            dir = {restLocal.x * cs - restLocal.y * sn, restLocal.x * sn + restLocal.y * cs};
        }
    }
    b.prev_ = b.pos_;
    b.pos_ = root + toWorld(dir);  // where the turned bone's tip really is

    // The turn by half the angle, from its cosine and the side it turns to (|dir| is localLen):
    // two square roots instead of an arc tangent and a sine and cosine, for every bone every step.
    const float cs = std::clamp(restLocal.Dot(dir) / (localLen * localLen), -1.0f, 1.0f);
    const float sinHalf = std::copysign(std::sqrt(0.5f * (1 - cs)), Cross(restLocal, dir));
    t->SetLocalRotation(Quat(0, 0, sinHalf, std::sqrt(0.5f * (1 + cs))) * b.restLocal_);
}

}  // namespace ws
