/*
 * Keeps the colliders that have joined in a list and, once per step, turns their overlaps into
 * trigger callbacks by a sweep along x. Step moves the springs, refreshes one box entry per
 * collider sorted by left edge, collects overlapping pairs, then calls the behaviours on both
 * sides. Slots tie these stages together: a collider's slot_ is its index in colliders_, and
 * entries and pairs hold slots rather than collider pointers. A removal during callbacks therefore
 * leaves a null hole, and the list is closed up afterwards. Queries walk the collider list itself,
 * not the sorted entries.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/SpringManager.h"

namespace ws {
namespace {

PhysicsWorld* g_world = nullptr;

// Layers outside 0 to 31 fall back to layer 0 (both -1 and 32 do), so the result can always index
// matrix_ and shift a 32-bit mask.
int LayerIndex(int layer) { return (layer >= 0 && layer < 32) ? layer : 0; }

}  // namespace

PhysicsWorld::PhysicsWorld() {
    matrix_.fill(~0u);
    g_world = this;
}

// Members can outlive the world. SpringManager's destructor calls Remove through world_ when it is
// set, so the back pointers must be cleared here.
PhysicsWorld::~PhysicsWorld() {
    for (Collider2D* c : colliders_)
        if (c) {
            c->world_ = nullptr;
            c->slot_ = -1;
        }
    for (SpringManager* m : springs_) m->world_ = nullptr;
    if (g_world == this) g_world = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return g_world; }

// ---------------------------------------------------------------- membership

void PhysicsWorld::Add(Collider2D* c) {
    if (c->world_ == this) return;
    // slot_ can describe a place in one list only, so the collider leaves its old world before
    // joining this one.
    if (c->world_) c->world_->Remove(c);
    c->world_ = this;
    // The size before the push is the index the collider is about to get. One added by a trigger
    // handler lands behind every slot the waiting pairs name, so those pairs stay valid.
    c->slot_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
    ++colliderCount_;
    orderStale_ = true;
}

void PhysicsWorld::Remove(Collider2D* c) {
    if (c->world_ != this) return;
    // Read the slot before it is reset below; the erase still needs it.
    const size_t slot = static_cast<size_t>(c->slot_);
    c->world_ = nullptr;
    c->slot_ = -1;
    --colliderCount_;
    if (dispatching_) {
        // Pairs still waiting name slots; keep them steady until the step ends.
        colliders_[slot] = nullptr;
        // Compact closes the hole after the last callback and marks the order stale, which this
        // early return skips.
        holes_ = true;
        return;
    }
    colliders_.erase(colliders_.begin() + static_cast<std::ptrdiff_t>(slot));
    // Everything behind the gap moves down one: removing slot 1 of four turns slots 2 and 3 into 1
    // and 2. The entries still carry the old numbers, hence the stale mark.
    for (size_t i = slot; i < colliders_.size(); ++i) colliders_[i]->slot_ = static_cast<int>(i);
    orderStale_ = true;
}

// Closes the holes in place. The write index never passes the read index, so no collider is
// overwritten before it has been moved, and join order survives.
void PhysicsWorld::Compact() {
    holes_ = false;
    size_t w = 0;
    for (size_t r = 0; r < colliders_.size(); ++r)
        if (Collider2D* c = colliders_[r]) {
            c->slot_ = static_cast<int>(w);
            colliders_[w++] = c;
        }
    colliders_.resize(w);
    orderStale_ = true;
}

void PhysicsWorld::Add(SpringManager* m) {
    if (m->world_ == this) return;
    if (m->world_) m->world_->Remove(m);
    m->world_ = this;
    springs_.push_back(m);
}

void PhysicsWorld::Remove(SpringManager* m) {
    if (m->world_ != this) return;
    m->world_ = nullptr;
    std::erase(springs_, m);
}

// ---------------------------------------------------------------- layers

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    a = LayerIndex(a);
    b = LayerIndex(b);
    // Both halves are written to keep the matrix symmetric, because FindPairs looks only at the
    // trigger's own row. For layers 3 and 5 this touches bit 5 of row 3 and bit 3 of row 5.
    if (collide) {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return (matrix_[LayerIndex(a)] >> LayerIndex(b)) & 1u; }

// ---------------------------------------------------------------- step

void PhysicsWorld::Step() {
    const float dt = Time::fixedDeltaTime;
    // Springs first: triggers then see the strands where they are drawn.
    for (size_t i = 0; i < springs_.size(); ++i) springs_[i]->Step(dt);
    // These three must run in this order: RefreshEntries calls WorldShape on each collider before
    // FindPairs reads shape_ directly, and FindPairs fills the pairs that Dispatch walks.
    RefreshEntries();
    FindPairs();
    Dispatch();
}

void PhysicsWorld::RefreshEntries() {
    // Entries stay in last step's order (by left edge), so the sort below has little to move.
    const size_t n = colliders_.size();
    // A join or removal makes the stored slots meaningless, so they are numbered afresh. Otherwise
    // each entry keeps its slot and only its box and flags are renewed.
    if (orderStale_ || entries_.size() != n) {
        entries_.resize(n);
        for (size_t i = 0; i < n; ++i) entries_[i].slot = static_cast<uint32_t>(i);
    }
    float widest = 0;
    for (Entry& e : entries_) {
        // No null test is needed: holes exist only during dispatch and are compacted before it
        // returns.
        Collider2D* c = colliders_[e.slot];
        const Aabb2& b = c->WorldShape().bounds;
        const GameObject* go = c->gameObject();
        e.minX = b.min.x;
        e.maxX = b.max.x;
        e.minY = b.min.y;
        e.maxY = b.max.y;
        e.layerBit = 1u << LayerIndex(go->layer());
        e.owner = go;
        e.trigger = c->isTrigger;
        widest = std::max(widest, b.max.x - b.min.x);
    }
    // FindPairs uses the widest box to decide how far left of a trigger it has to look.
    widest_ = widest;
    auto byLeft = [](const Entry& a, const Entry& b) { return a.minX < b.minX; };
    // Freshly numbered entries are in join order, which says nothing about position, so they get a
    // full sort.
    if (orderStale_) {
        std::sort(entries_.begin(), entries_.end(), byLeft);
        orderStale_ = false;
        return;
    }
    // Insertion sort: linear when little moved.
    for (size_t i = 1; i < n; ++i) {
        if (!byLeft(entries_[i], entries_[i - 1])) continue;
        // The entry is lifted out while larger ones shift right. With left edges 1, 4, 2 the 2 is
        // held, 4 moves up, and 2 drops in after 1.
        Entry e = entries_[i];
        size_t j = i;
        do {
            entries_[j] = entries_[j - 1];
            --j;
        } while (j > 0 && byLeft(e, entries_[j - 1]));
        entries_[j] = e;
    }
}

// Sweeps once per trigger over the sorted entries, so pairs without a trigger are never looked at.
void PhysicsWorld::FindPairs() {
    pairs_.clear();
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        const Entry& t = entries_[i];
        if (!t.trigger) continue;
        // Turns the single layer bit back into its index: layer 5 is stored as 32, which has five
        // trailing zeros.
        const uint32_t mask = matrix_[std::countr_zero(t.layerBit)];
        // Everything whose left edge lies within one widest box of ours may reach us.
        const float from = t.minX - widest_;
        auto it = std::lower_bound(entries_.begin(), entries_.end(), from,
                                   [](const Entry& e, float x) { return e.minX < x; });
        for (size_t j = static_cast<size_t>(it - entries_.begin()); j < n; ++j) {
            const Entry& o = entries_[j];
            // Entries are sorted by left edge, so once one starts beyond our right edge all later
            // ones do too.
            if (o.minX > t.maxX) break;
            // Strict comparisons keep boxes that merely touch.
            if (j == i || o.maxX < t.minX || o.maxY < t.minY || o.minY > t.maxY) continue;
            if (o.trigger && o.slot < t.slot) continue;  // that trigger's own sweep reports it
            if (!(mask & o.layerBit) || o.owner == t.owner) continue;
            // The exact test comes last, after the cheap rejections; it relies on the box check
            // already made.
            if (!shape2d::Overlap(colliders_[t.slot]->shape_, colliders_[o.slot]->shape_)) continue;
            pairs_.push_back(t.slot < o.slot ? Pair{t.slot, o.slot} : Pair{o.slot, t.slot});
        }
    }
    // The sweep finds pairs by position. Sorting them by slot makes the callback order follow join
    // order instead.
    std::sort(pairs_.begin(), pairs_.end());
}

void PhysicsWorld::Dispatch() {
    // Leaving early skips no cleanup, since holes can only appear while dispatching_ is set.
    if (pairs_.empty()) return;
    dispatching_ = true;
    for (const Pair& p : pairs_) {
        // The collider that joined first is told first. If its handlers remove either collider,
        // the second call finds a null slot and does nothing.
        Notify(p.a, p.b);
        Notify(p.b, p.a);
    }
    dispatching_ = false;
    if (holes_) Compact();
}

// Calls each active behaviour on the receiver's object. It works from slots, not held pointers, so
// a collider removed by a handler shows up as null.
void PhysicsWorld::Notify(uint32_t receiverSlot, uint32_t otherSlot) {
    Collider2D* self = colliders_[receiverSlot];
    Collider2D* other = colliders_[otherSlot];
    if (!self || !other) return;
    const std::vector<std::unique_ptr<Component>>* comps = &self->gameObject()->components();
    // The size is read on every pass because a handler may change the component list.
    for (size_t i = 0; i < comps->size(); ++i) {
        Behaviour* b = (*comps)[i]->AsBehaviour();
        if (!b || !b->isActiveAndEnabled()) continue;
        b->OnTriggerStay2D(other);
        // Handlers may switch colliders off or add components; recheck both sides after each call.
        self = colliders_[receiverSlot];
        other = colliders_[otherSlot];
        if (!self || !other) return;
        comps = &self->gameObject()->components();
    }
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::Queryable(Collider2D* c, int layerMask) const {
    // A query made from inside a trigger handler can meet the null holes.
    if (!c) return false;
    if (c->isTrigger && !queriesHitTriggers) return false;
    // As an unsigned value kAllLayers (-1) has all 32 bits set, so every layer passes. A mask of 4
    // admits layer 2 alone.
    return (static_cast<uint32_t>(layerMask) >> LayerIndex(c->layer())) & 1u;
}

void PhysicsWorld::OverlapPointAll(Vec2 p, int layerMask, std::vector<Collider2D*>& out) {
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (Collider2D* c = colliders_[i]; Queryable(c, layerMask) && c->OverlapPoint(p)) out.push_back(c);
}

void PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, int layerMask, std::vector<Collider2D*>& out) {
    const Aabb2 box{center - Vec2{radius, radius}, center + Vec2{radius, radius}};
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i];
        if (!Queryable(c, layerMask)) continue;
        const Shape2D& s = c->WorldShape();
        // The circle's box weeds out distant shapes before the exact test.
        if (s.bounds.Overlaps(box) && shape2d::OverlapsCircle(s, center, radius)) out.push_back(c);
    }
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 p, int layerMask) {
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (Collider2D* c = colliders_[i]; Queryable(c, layerMask) && c->OverlapPoint(p)) return c;
    return nullptr;
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, int layerMask) {
    const Aabb2 box{center - Vec2{radius, radius}, center + Vec2{radius, radius}};
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i];
        if (!Queryable(c, layerMask)) continue;
        const Shape2D& s = c->WorldShape();
        if (s.bounds.Overlaps(box) && shape2d::OverlapsCircle(s, center, radius)) return c;
    }
    return nullptr;
}

}  // namespace ws
