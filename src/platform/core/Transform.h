#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ws {

// Affine map: m (3x3, row-major, rotation and scale) then t.
struct Affine {
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    Vec3 t;
    Vec3 Apply(Vec3 p) const {
        return {m[0] * p.x + m[1] * p.y + m[2] * p.z + t.x, m[3] * p.x + m[4] * p.y + m[5] * p.z + t.y,
                m[6] * p.x + m[7] * p.y + m[8] * p.z + t.z};
    }
    Vec3 ApplyVector(Vec3 p) const {
        return {m[0] * p.x + m[1] * p.y + m[2] * p.z, m[3] * p.x + m[4] * p.y + m[5] * p.z,
                m[6] * p.x + m[7] * p.y + m[8] * p.z};
    }
    Affine operator*(const Affine& o) const;
    Affine Inverse() const;
    static Affine TRS(Vec3 t, Quat r, Vec3 s);
};

// Told whenever a transform's world pose may have changed, or its object's layer: what depends on
// them can keep a list of what changed rather than check everything every step.
class TransformWatcher {
public:
    virtual void TransformChanged() = 0;

protected:
    ~TransformWatcher() = default;

private:
    friend class Transform;
    TransformWatcher* nextWatcher_ = nullptr;
};

// Position, rotation and scale in a parent/child tree. World values are cached and recomputed
// lazily after a change anywhere above.
class Transform : public Component {
public:
    ~Transform() override = default;

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }

    Vec3 position() const { return World().t; }
    void SetPosition(Vec3 p);
    Quat rotation() const;
    void SetRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    Vec3 lossyScale() const;

    const Affine& localToWorld() const { return World(); }
    Vec3 TransformPoint(Vec3 p) const { return World().Apply(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return World().Inverse().Apply(p); }

    Transform* parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays, else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A descendant by "a/b/c" path of names.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    Transform* root();

    // Change counter bumped whenever the world pose of this transform may have changed.
    uint32_t version() const { return version_; }
    // A watcher hears every version change until it is removed (before it or this goes).
    void AddWatcher(TransformWatcher* w);
    void RemoveWatcher(TransformWatcher* w);

protected:
    friend class Engine;
    // Subclasses (the UI's rectangles) hear about parent and pose changes.
    virtual void OnTransformChanged() {}
    void MarkDirty();

private:
    friend class GameObject;
    friend class Engine;
    const Affine& World() const;
    void DetachFromParent();
    void MarkDescendantDirty();
    void Changed() {
        ++version_;
        for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_) w->TransformChanged();
    }

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    mutable Affine world_;
    mutable bool dirty_ = true;
    uint32_t version_ = 0;
    TransformWatcher* watchers_ = nullptr;
};

}  // namespace ws
