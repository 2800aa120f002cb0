#pragma once
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/System.h"
#include "platform/physics/PhysicsWorld.h"

namespace ws {

class Collider2D;
class GameObject;

// Touches on world colliders, after the UI has had its turn. The topmost collider under a new
// touch gets OnPointerDown; while that touch is held its object gets OnPointerDrag each frame,
// and OnPointerUp on release, wherever the finger is by then. Every frame a touch rests on a
// collider, the topmost one under it gets OnPointerOver. A lifted finger is over nothing.
class ColliderPointer : public System {
public:
    // True when the UI took the pointer this frame; unset, the UI event system is asked.
    std::function<bool()> uiCaughtPointer;
    int layerMask = kAllLayers;

    void PointerEvents() override;
    void OnSceneSwitched() override { pressed_.reset(); }

    // Topmost: nearest to the viewer (smallest z), then the highest sorting order drawn on its
    // object, then the one later in the hierarchy.
    Collider2D* Pick(Vec2 worldPoint);
    GameObject* pressed() const { return pressed_.get(); }

    // Whether `a` comes before `b` in depth-first order of the loaded scenes.
    static bool HierarchyBefore(const GameObject* a, const GameObject* b);

private:
    Ref<GameObject> pressed_;
    std::vector<Collider2D*> hits_;
};

}  // namespace ws
