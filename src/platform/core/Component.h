#pragma once
#include <string>
#include <string_view>

#include "platform/core/Object.h"

namespace ws {

class GameObject;
class Transform;
class Behaviour;
class Graphic;
class Canvas;

// Something attached to a GameObject. Lifecycle hooks run as the object is activated,
// deactivated and destroyed; components that draw or collide use OnEnable/OnDisable to join and
// leave their system's lists.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Readable type name without namespaces, as a scene dump shows it.
    std::string TypeName() const;

    virtual Behaviour* AsBehaviour() { return nullptr; }
    // Asked for every component on every pick and raycast: cheaper than a dynamic_cast each.
    virtual Graphic* AsGraphic() { return nullptr; }
    virtual Canvas* AsCanvas() { return nullptr; }
    // The sorting order of a component drawn in the world (sprites, meshes), else null.
    virtual const int* DrawnSortingOrder() const { return nullptr; }

    // Lifecycle. Awake runs once, the first time the object is active; Start once before the
    // first Update (Behaviours) or the first frame (others).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool live_ = false;  // OnEnable has run without a matching OnDisable
    bool started_ = false;
    bool pendingStart_ = false;
    bool destroyQueued_ = false;
};

}  // namespace ws
