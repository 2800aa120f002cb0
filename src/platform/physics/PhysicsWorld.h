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
    friend class Collider2D;
    struct Entry {
        float minX, maxX, minY, maxY;
        uint32_t slot;
        uint32_t layerBit;
        const GameObject* owner;
        uint8_t group;  // kSolids, or 1 + the layer of a trigger
    };
    static constexpr uint8_t kSolids = 0, kGroups = 33;
    struct Pair {
        uint32_t a, b;  // slots, a < b
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
    };
    void RefreshEntries();
    void RefreshAll();
    void Fill(Entry& e, Collider2D* c);
    void Regroup();
    void Reseat(size_t i);
    void Changed(Collider2D* c);
    void FindPairs();
    void Sweep(const Entry& t, uint8_t group, uint32_t mask);
    void Dispatch();
    void Notify(uint32_t receiverSlot, uint32_t otherSlot);
    void Compact();
    bool Queryable(Collider2D* c, int layerMask) const;

    std::vector<Collider2D*> colliders_;  // join order; null holes while dispatching
    size_t colliderCount_ = 0;
    bool dispatching_ = false;
    bool holes_ = false;
    bool orderStale_ = true;
    // Solids, then the triggers layer by layer; each group by left edge. A trigger sweeps the
    // solids and only the trigger groups its layer meets.
    std::vector<Entry> entries_;
    std::array<uint32_t, kGroups + 1> groupStart_{};
    std::array<float, kGroups> groupWidest_{};  // at least each group's widest: the sweep looks back that far
    uint32_t triggerLayers_ = 0;                // layers with triggers
    bool regroup_ = false;                      // a collider changed group
    std::vector<uint32_t> entryOf_;             // slot -> index in entries_
    // Colliders whose transform, layer or fields changed since the last step; outlines are not
    // watched (their points may be edited in place) and are refreshed every step.
    std::vector<Collider2D*> changed_;
    std::vector<Collider2D*> outlines_;
    std::vector<Pair> pairs_;
    std::array<uint32_t, 32> matrix_;
    std::vector<SpringManager*> springs_;
};

}  // namespace ws
