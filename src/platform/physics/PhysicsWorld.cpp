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

PhysicsWorld::~PhysicsWorld() {
    for (Collider2D* c : colliders_)
        if (c) {
            c->tf_->RemoveWatcher(c);
            c->world_ = nullptr;
            c->slot_ = -1;
            c->queued_ = false;
        }
    for (SpringManager* m : springs_) m->world_ = nullptr;
    if (g_world == this) g_world = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return g_world; }

// ---------------------------------------------------------------- membership

void PhysicsWorld::Add(Collider2D* c) {
    if (c->world_ == this) return;
    if (c->world_) c->world_->Remove(c);
    c->world_ = this;
    c->slot_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
    ++colliderCount_;
    orderStale_ = true;
    if (!c->tf_) c->tf_ = c->transform();
    c->tf_->AddWatcher(c);
    if (c->kind_ == Collider2D::Kind::Polygon) outlines_.push_back(c);
    // Every collider fits on the list at once, so marking one never allocates mid-game.
    changed_.reserve(colliders_.capacity());
}

void PhysicsWorld::Remove(Collider2D* c) {
    if (c->world_ != this) return;
    const size_t slot = static_cast<size_t>(c->slot_);
    c->world_ = nullptr;
    c->slot_ = -1;
    c->tf_->RemoveWatcher(c);
    if (c->queued_) {
        c->queued_ = false;
        std::erase(changed_, c);
    }
    if (c->kind_ == Collider2D::Kind::Polygon) std::erase(outlines_, c);
    --colliderCount_;
    if (dispatching_) {
        // Pairs still waiting name slots; keep them steady until the step ends.
        colliders_[slot] = nullptr;
        holes_ = true;
        return;
    }
    colliders_.erase(colliders_.begin() + static_cast<std::ptrdiff_t>(slot));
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

void PhysicsWorld::Changed(Collider2D* c) {
    c->queued_ = true;
    changed_.push_back(c);
}

void PhysicsWorld::Fill(Entry& e, Collider2D* c) {
    const Aabb2& b = c->WorldShape().bounds;
    const GameObject* go = c->gameObject();
    e.minX = b.min.x;
    e.maxX = b.max.x;
    e.minY = b.min.y;
    e.maxY = b.max.y;
    const int layer = LayerIndex(go->layer());
    e.layerBit = 1u << layer;
    e.owner = go;
    const uint8_t group = c->isTrigger ? static_cast<uint8_t>(1 + layer) : kSolids;
    if (group != e.group) regroup_ = true;
    e.group = group;
}

void PhysicsWorld::RefreshEntries() {
    const size_t n = colliders_.size();
    // Only what changed is refreshed; when much did, one pass over everything is cheaper.
    if (orderStale_ || entries_.size() != n || (changed_.size() + outlines_.size()) * 4 > n) {
        RefreshAll();
        return;
    }
    auto refresh = [&](Collider2D* c) {
        const size_t i = entryOf_[static_cast<size_t>(c->slot_)];
        Entry& e = entries_[i];
        Fill(e, c);
        if (regroup_) return;  // everything is placed again below
        groupWidest_[e.group] = std::max(groupWidest_[e.group], e.maxX - e.minX);
        Reseat(i);
    };
    for (Collider2D* c : changed_) {
        c->queued_ = false;
        refresh(c);
    }
    for (Collider2D* c : outlines_) refresh(c);
    changed_.clear();
    if (regroup_) Regroup();
}

void PhysicsWorld::RefreshAll() {
    const size_t n = colliders_.size();
    if (orderStale_ || entries_.size() != n) {
        entries_.resize(n);
        for (size_t i = 0; i < n; ++i) {
            entries_[i].slot = static_cast<uint32_t>(i);
            entries_[i].group = kGroups;  // none yet
        }
    }
    for (Collider2D* c : changed_) c->queued_ = false;
    changed_.clear();
    for (Entry& e : entries_) Fill(e, colliders_[e.slot]);
    if (regroup_ || orderStale_) {
        Regroup();
        return;
    }
    // Entries stay in last step's order, so an insertion sort has little to move; the groups
    // themselves stay put, so only each group's order can change.
    for (size_t i = 1; i < n; ++i) {
        if (!(entries_[i].minX < entries_[i - 1].minX) || entries_[i].group != entries_[i - 1].group) continue;
        const Entry e = entries_[i];
        size_t j = i;
        do {
            entries_[j] = entries_[j - 1];
            --j;
        } while (j > 0 && entries_[j - 1].group == e.group && e.minX < entries_[j - 1].minX);
        entries_[j] = e;
    }
    groupWidest_.fill(0);
    for (size_t i = 0; i < n; ++i) {
        const Entry& e = entries_[i];
        groupWidest_[e.group] = std::max(groupWidest_[e.group], e.maxX - e.minX);
        entryOf_[e.slot] = static_cast<uint32_t>(i);
    }
}

void PhysicsWorld::Regroup() {
    regroup_ = false;
    orderStale_ = false;
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.group != b.group ? a.group < b.group : a.minX < b.minX;
    });
    const size_t n = entries_.size();
    entryOf_.resize(n);
    groupWidest_.fill(0);
    groupStart_.fill(static_cast<uint32_t>(n));
    triggerLayers_ = 0;
    for (size_t i = n; i-- > 0;) {
        const Entry& e = entries_[i];
        groupStart_[e.group] = static_cast<uint32_t>(i);
        groupWidest_[e.group] = std::max(groupWidest_[e.group], e.maxX - e.minX);
        entryOf_[e.slot] = static_cast<uint32_t>(i);
        if (e.group != kSolids) triggerLayers_ |= e.layerBit;
    }
    // An empty group starts where the next one does.
    for (size_t g = kGroups; g-- > 0;) groupStart_[g] = std::min(groupStart_[g], groupStart_[g + 1]);
}

void PhysicsWorld::Reseat(size_t i) {
    // One entry moved; slide it to its place by left edge within its group (a step's travel is short).
    const Entry e = entries_[i];
    const size_t lo = groupStart_[e.group], hi = groupStart_[e.group + 1];
    size_t j = i;
    while (j > lo && e.minX < entries_[j - 1].minX) {
        entries_[j] = entries_[j - 1];
        entryOf_[entries_[j].slot] = static_cast<uint32_t>(j);
        --j;
    }
    if (j == i)
        while (j + 1 < hi && entries_[j + 1].minX < e.minX) {
            entries_[j] = entries_[j + 1];
            entryOf_[entries_[j].slot] = static_cast<uint32_t>(j);
            ++j;
        }
    if (j == i) return;
    entries_[j] = e;
    entryOf_[e.slot] = static_cast<uint32_t>(j);
}

void PhysicsWorld::FindPairs() {
    pairs_.clear();
    for (uint32_t layers = triggerLayers_; layers; layers &= layers - 1) {
        const int layer = std::countr_zero(layers);
        const uint8_t group = static_cast<uint8_t>(1 + layer);
        const uint32_t mask = matrix_[layer];
        for (size_t k = groupStart_[group]; k < groupStart_[group + 1]; ++k) {
            const Entry& t = entries_[k];
            Sweep(t, kSolids, mask);
            for (uint32_t meets = mask & triggerLayers_; meets; meets &= meets - 1)
                Sweep(t, static_cast<uint8_t>(1 + std::countr_zero(meets)), mask);
        }
    }
    std::sort(pairs_.begin(), pairs_.end());
}

void PhysicsWorld::Sweep(const Entry& t, uint8_t group, uint32_t mask) {
    const auto begin = entries_.begin() + groupStart_[group], end = entries_.begin() + groupStart_[group + 1];
    // Everything whose left edge lies within one widest box of ours may reach us.
    const float from = t.minX - groupWidest_[group];
    const bool triggers = group != kSolids;
    for (auto it = std::lower_bound(begin, end, from, [](const Entry& e, float x) { return e.minX < x; }); it != end;
         ++it) {
        const Entry& o = *it;
        if (o.minX > t.maxX) break;
        // Two triggers meet once, in the sweep of the one that joined first.
        if (triggers ? o.slot <= t.slot : !(mask & o.layerBit)) continue;
        if (o.maxX < t.minX || o.maxY < t.minY || o.minY > t.maxY || o.owner == t.owner) continue;
        if (!shape2d::Overlap(colliders_[t.slot]->shape_, colliders_[o.slot]->shape_)) continue;
        pairs_.push_back(t.slot < o.slot ? Pair{t.slot, o.slot} : Pair{o.slot, t.slot});
    }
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
