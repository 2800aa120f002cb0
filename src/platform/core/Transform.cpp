/*
 * Keeps a tree of local poses and derives world poses from them on demand. Local setters store a
 * value and call MarkDirty, which bumps the version, tells watchers and flags the subtree; World
 * later rebuilds a flagged matrix from its parent's and caches it. Marking can stop early because
 * everything beneath a dirty transform is dirty too. World-space setters convert through the
 * parent and end in the local ones.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace ws {

// The product applies o first: (a * b).Apply(p) equals a.Apply(b.Apply(p)), so a parent's matrix
// goes on the left.
Affine Affine::operator*(const Affine& o) const {
    Affine r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i * 3 + j] = m[i * 3 + 0] * o.m[0 * 3 + j] + m[i * 3 + 1] * o.m[1 * 3 + j] + m[i * 3 + 2] * o.m[2 * 3 + j];
    r.t = Apply(o.t);
    return r;
}

// Divides the adjugate by the determinant. Tiny scales count as zero too: 1e-7 on all three axes
// gives a determinant near 1e-21.
Affine Affine::Inverse() const {
    const float* a = m;
    float det = a[0] * (a[4] * a[8] - a[5] * a[7]) - a[1] * (a[3] * a[8] - a[5] * a[6]) + a[2] * (a[3] * a[7] - a[4] * a[6]);
    Affine r;
    if (std::fabs(det) < 1e-20f) {
        // A zero scale has no inverse; map everything onto the origin rather than to NaN.
        for (float& v : r.m) v = 0;
        r.t = {};
        return r;
    }
    float inv = 1.0f / det;
    r.m[0] = (a[4] * a[8] - a[5] * a[7]) * inv;
    r.m[1] = (a[2] * a[7] - a[1] * a[8]) * inv;
    r.m[2] = (a[1] * a[5] - a[2] * a[4]) * inv;
    r.m[3] = (a[5] * a[6] - a[3] * a[8]) * inv;
    r.m[4] = (a[0] * a[8] - a[2] * a[6]) * inv;
    r.m[5] = (a[2] * a[3] - a[0] * a[5]) * inv;
    r.m[6] = (a[3] * a[7] - a[4] * a[6]) * inv;
    r.m[7] = (a[1] * a[6] - a[0] * a[7]) * inv;
    r.m[8] = (a[0] * a[4] - a[1] * a[3]) * inv;
    // The translation must be undone in the inverse's own space: for scale 2 and t.x = 4, the
    // inverse has scale 0.5 and t.x = -2.
    Vec3 nt = r.ApplyVector(t);
    r.t = -nt;
    return r;
}

// Scales the rotation's columns, so scale acts before rotation; q must have unit length. A quarter
// turn about z with s.x = 2 sends (1, 0, 0) to (0, 2, 0) before t is added.
Affine Affine::TRS(Vec3 t, Quat q, Vec3 s) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Affine a;
    a.m[0] = (1 - 2 * (yy + zz)) * s.x;
    a.m[1] = (2 * (xy - wz)) * s.y;
    a.m[2] = (2 * (xz + wy)) * s.z;
    a.m[3] = (2 * (xy + wz)) * s.x;
    a.m[4] = (1 - 2 * (xx + zz)) * s.y;
    a.m[5] = (2 * (yz - wx)) * s.z;
    a.m[6] = (2 * (xz - wy)) * s.x;
    a.m[7] = (2 * (yz + wx)) * s.y;
    a.m[8] = (1 - 2 * (xx + yy)) * s.z;
    a.t = t;
    return a;
}

void Transform::MarkDirty() {
    Changed();
    OnTransformChanged();
    if (dirty_) return;  // a dirty transform's descendants are dirty already
    dirty_ = true;
    for (Transform* c : children_) c->MarkDescendantDirty();
}

// Descendants bump their version only when going from clean to dirty, and OnTransformChanged is
// not called for them.
void Transform::MarkDescendantDirty() {
    if (dirty_) return;
    dirty_ = true;
    Changed();
    for (Transform* c : children_) c->MarkDescendantDirty();
}

// Computing the parent first cleans the ancestors as well, so a clean transform does not end up
// below a dirty one.
const Affine& Transform::World() const {
    if (dirty_) {
        Affine local = Affine::TRS(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->World() * local : local;
        dirty_ = false;
    }
    return world_;
}

// The list runs through the watcher's single link, so a watcher may be on one transform at a time
// and must not be added twice.
void Transform::AddWatcher(TransformWatcher* w) {
    w->nextWatcher_ = watchers_;
    watchers_ = w;
}

void Transform::RemoveWatcher(TransformWatcher* w) {
    for (TransformWatcher** at = &watchers_; *at; at = &(*at)->nextWatcher_)
        if (*at == w) {
            *at = w->nextWatcher_;
            w->nextWatcher_ = nullptr;
            return;
        }
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->World().Inverse().Apply(p) : p);
}

Quat Transform::rotation() const {
    Quat q = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

void Transform::SetRotation(Quat q) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

// Multiplies axis by axis and ignores rotation between levels, so it is approximate when a turned
// child sits under uneven scale.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s = s.Scaled(t->localScale_);
    return s;
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<size_t>(i)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        const auto& roots = gameObject()->scene() ? gameObject()->scene()->roots() : std::vector<GameObject*>{};
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == gameObject()) return static_cast<int>(i);
        return 0;
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        if (Scene* s = gameObject()->scene()) s->MoveRoot(gameObject(), index);
        return;
    }
    auto& v = parent_->children_;
    // Erasing first makes index count the remaining siblings: moving A to 1 in A, B, C gives B, A,
    // C.
    v.erase(std::find(v.begin(), v.end(), this));
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
    MarkDirty();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& v = parent_->children_;
    v.erase(std::find(v.begin(), v.end(), this));
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // no cycles
    // The world pose has to be read before Reparent, while the old ancestors still define it.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    gameObject()->Reparent(newParent);
    if (worldPositionStays) {
        if (parent_) {
            Vec3 ps = parent_->lossyScale();
            // A zero parent axis cannot be divided out, so the local scale becomes 0 there;
            // otherwise world 6 under parent 2 gives 3.
            localScale_ = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0};
            localRotation_ = (parent_->rotation().Inverse() * wr).Normalized();
            dirty_ = true;
            localPosition_ = parent_->World().Inverse().Apply(wp);
        } else {
            localScale_ = ws;
            localRotation_ = wr;
            localPosition_ = wp;
        }
    }
    // The flag may have been set above without reaching the children; clearing it stops MarkDirty
    // from returning before it flags them.
    dirty_ = false;
    MarkDirty();
    // Only now, with the new pose in place, may OnEnable/OnDisable run.
    gameObject()->RefreshActiveUnderParent();
}

// Takes the first child whose name matches at each level and never backtracks: if two children are
// named "a" and only the second has a "b", "a/b" gives null. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name() == part) { next = c; break; }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// A transform counts as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

}  // namespace ws
