/*
 * Gives physics tests a world that advances by fixed steps and a listener that logs trigger and
 * pointer callbacks. A test creates objects, calls Steps and then counts or compares log entries.
 * A frame of 1/60 s is shorter than a fixed step of 1/50 s, so a frame runs one step at most and
 * Steps(1) yields exactly one.
 */
#pragma once
// A headless world with the physics system joined, and a behaviour that records what it hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestWorld.h"

namespace ws::test::physics {

struct Heard {
    std::string what;  // "stay:<other>", "down", "drag", "up", "over"
    int step;          // fixed steps so far when heard
};

// Adding 0.5 rounds to the nearest step: a quotient of 2.9999 after three steps would otherwise be
// cut to 2.
inline int FixedSteps() { return static_cast<int>(Time::fixedTime() / Time::fixedDeltaTime + 0.5f); }

class Listener : public Behaviour {
public:
    std::vector<Heard> log;
    void OnTriggerStay2D(Collider2D* other) override { log.push_back({"stay:" + other->gameObject()->name(), FixedSteps()}); }
    void OnPointerDown() override { log.push_back({"down", FixedSteps()}); }
    void OnPointerDrag() override { log.push_back({"drag", FixedSteps()}); }
    void OnPointerUp() override { log.push_back({"up", FixedSteps()}); }
    void OnPointerOver() override { log.push_back({"over", FixedSteps()}); }
    int Count(const std::string& what) const {
        int n = 0;
        for (auto& h : log) n += h.what == what;
        return n;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        world.engine().AddSystem(&physics);
        world.Open("Physics", [] {});
    }
    // physics is destroyed before world, being declared after it, so the engine must let go of it
    // first.
    ~PhysicsTest() override { world.engine().RemoveSystem(&physics); }

    // Steps whole frames until `n` more fixed steps have run.
    void Steps(int n) {
        // Some frames run no fixed step, so the loop watches the step count instead of stepping n
        // frames.
        const int target = FixedSteps() + n;
        while (FixedSteps() < target) world.Frames(1);
    }

    template <class C>
    C* Make(const std::string& name, Vec3 pos, bool trigger = false, float angleDeg = 0, Vec3 scale = Vec3::One()) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->transform()->SetLocalEulerAngles({0, 0, angleDeg});
        go->transform()->SetLocalScale(scale);
        C* c = go->AddComponent<C>();
        c->isTrigger = trigger;
        return c;
    }

    TestWorld world;
    PhysicsWorld physics;
};

}  // namespace ws::test::physics
