#include "platform/physics/SpringManager.h"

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
    const Affine& parent = ParentWorld(t);
    const Vec2 root = parent.Apply(lp).xy();
    const Vec2 restTip = parent.Apply(b.restTipInParent_).xy();
    const Vec2 restDir = restTip - root;
    const float len = restDir.Length();
    if (len < 1e-6f) return;
    if (!b.moving_) {
        b.moving_ = true;
        b.pos_ = b.prev_ = t->TransformPoint(b.tipLocal_).xy();
    }

    Vec2 vel = (b.pos_ - b.prev_) * (1 - damping);
    // A teleported parent would otherwise fling the tip round; cap a step's travel.
    const float vmax = len * 0.5f;
    if (float v = vel.Length(); v > vmax) vel = vel * (vmax / v);
    const Vec2 acc = (restTip - b.pos_) * (stiffness * b.stiffnessScale) + gravity;
    Vec2 next = b.pos_ + vel + acc * (dt * dt);
    Vec2 dir = next - root;
    float dl = dir.Length();
    if (dl < 1e-6f) {
        dir = restDir;
        dl = len;
    }
    next = root + dir * (len / dl);
    b.prev_ = b.pos_;
    b.pos_ = next;

    float half = 0.5f * std::atan2(Cross(restDir, dir), restDir.Dot(dir));
    // A mirrored parent turns the other way round in its own space.
    if (parent.m[0] * parent.m[4] - parent.m[1] * parent.m[3] < 0) half = -half;
    t->SetLocalRotation(Quat(0, 0, std::sin(half), std::cos(half)) * b.restLocal_);
}

}  // namespace ws
