#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/System.h"

namespace ws {

class Collider2D;
class GameObject;
class SpringManager;

constexpr int kAllLayers = -1;

// The 2D world: each fixed step it moves the spring bones, then finds every overlapping pair of
// colliders with at least one trigger and calls OnTriggerStay2D on both objects' behaviours.
// Pairs are reported in the order their colliders joined the world, so runs repeat exactly.
class PhysicsWorld : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    // The most recently made world still alive, or null.
    static PhysicsWorld* Current();

    void AfterFixedUpdate() override { Step(); }
    void Step();

    // Layer collision matrix: which layer pairs may report triggers. All collide by default.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    // Whether point and circle queries (and touches) see trigger colliders.
    bool queriesHitTriggers = true;

    // Queries, in the order colliders joined. `out` is appended to.
    void OverlapPointAll(Vec2 p, int layerMask, std::vector<Collider2D*>& out);
    void OverlapCircleAll(Vec2 c, float radius, int layerMask, std::vector<Collider2D*>& out);
    Collider2D* OverlapPoint(Vec2 p, int layerMask = kAllLayers);
    Collider2D* OverlapCircle(Vec2 c, float radius, int layerMask = kAllLayers);

    size_t colliderCount() const { return colliderCount_; }
    // Pairs found by the last step.
    size_t pairCount() const { return pairs_.size(); }

    // Called by the components as they are enabled and disabled.
    void Add(Collider2D* c);
    void Remove(Collider2D* c);
    void Add(SpringManager* m);
    void Remove(SpringManager* m);

private:
    struct Entry {
        float minX, maxX, minY, maxY;
        uint32_t slot;
        uint32_t layerBit;
        const GameObject* owner;
        bool trigger;
    };
    struct Pair {
        uint32_t a, b;  // slots, a < b
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
    };
    void RefreshEntries();
    void FindPairs();
    void Dispatch();
    void Notify(uint32_t receiverSlot, uint32_t otherSlot);
    void Compact();
    bool Queryable(Collider2D* c, int layerMask) const;

    std::vector<Collider2D*> colliders_;  // join order; null holes while dispatching
    size_t colliderCount_ = 0;
    bool dispatching_ = false;
    bool holes_ = false;
    bool orderStale_ = true;
    std::vector<Entry> entries_;
    std::vector<Pair> pairs_;
    float widest_ = 0;
    std::array<uint32_t, 32> matrix_;
    std::vector<SpringManager*> springs_;
};

}  // namespace ws
