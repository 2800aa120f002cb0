#pragma once
#include <array>
#include <memory>

#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/ColliderPointer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/EventSystem.h"
#include "ui/ParentSettings.h"

namespace ws {

// The runtime's services, added in the order they take their turn each frame (the renderer
// last). The program and the whole-scene tests set up the same frame with it.
struct RuntimeSystems {
    Input input;
    PhysicsWorld physics;
    EventSystem events;
    ColliderPointer colliders;
    TweenService tweens;
    AnimatorSystem animators;
    std::unique_ptr<Renderer> renderer;
    ParentSettingsSystem parents;  // the parents' corner's settings, applied as each scene starts

    RuntimeSystems() { events.sceneTapGuard = EventSystem::kSceneTapGuard; }

    void AddTo(Engine& e) {
        for (System* s : All())
            if (s) e.AddSystem(s);
    }
    void RemoveFrom(Engine& e) {
        for (System* s : All())
            if (s) e.RemoveSystem(s);
    }

private:
    std::array<System*, 8> All() {
        return {&input, &physics, &events, &colliders, &tweens, &animators, &parents, renderer.get()};
    }
};

}  // namespace ws
