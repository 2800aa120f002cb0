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

int LayerIndex(int layer) { return (layer >= 0 && layer < 32) ? layer : 0; }

}  // namespace

PhysicsWorld::PhysicsWorld() {
    matrix_.fill(~0u);
    g_world = this;
}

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
    if (c->world_) c->world_->Remove(c);
    c->world_ = this;
    c->slot_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
    ++colliderCount_;
    orderStale_ = true;
}

void PhysicsWorld::Remove(Collider2D* c) {
    if (c->world_ != this) return;
    const size_t slot = static_cast<size_t>(c->slot_);
    c->world_ = nullptr;
    c->slot_ = -1;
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
    RefreshEntries();
    FindPairs();
    Dispatch();
}

void PhysicsWorld::RefreshEntries() {
    const size_t n = colliders_.size();
    if (orderStale_ || order_.size() != n) {
        order_.resize(n);
        for (size_t i = 0; i < n; ++i) order_[i] = static_cast<uint32_t>(i);
    }
    entries_.resize(n);
    widest_ = 0;
    for (size_t k = 0; k < n; ++k) {
        Collider2D* c = colliders_[order_[k]];
        const Shape2D& s = c->WorldShape();
        const int layer = LayerIndex(c->layer());
        entries_[k] = {s.bounds.min.x, s.bounds.max.x, s.bounds.min.y, s.bounds.max.y, order_[k], 1u << layer,
                       c->gameObject(), c->isTrigger};
        widest_ = std::max(widest_, s.bounds.max.x - s.bounds.min.x);
    }
    auto byLeft = [](const Entry& a, const Entry& b) { return a.minX < b.minX; };
    if (orderStale_) {
        std::sort(entries_.begin(), entries_.end(), byLeft);
        orderStale_ = false;
    } else {
        // Last step's order is nearly right: insertion sort is linear when little moved.
        for (size_t i = 1; i < n; ++i) {
            Entry e = entries_[i];
            size_t j = i;
            while (j > 0 && byLeft(e, entries_[j - 1])) {
                entries_[j] = entries_[j - 1];
                --j;
            }
            entries_[j] = e;
        }
    }
    for (size_t k = 0; k < n; ++k) order_[k] = entries_[k].slot;
}

void PhysicsWorld::FindPairs() {
    pairs_.clear();
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        const Entry& t = entries_[i];
        if (!t.trigger) continue;
        const uint32_t mask = matrix_[std::countr_zero(t.layerBit)];
        // Everything whose left edge lies within one widest box of ours may reach us.
        const float from = t.minX - widest_;
        auto it = std::lower_bound(entries_.begin(), entries_.end(), from,
                                   [](const Entry& e, float x) { return e.minX < x; });
        for (size_t j = static_cast<size_t>(it - entries_.begin()); j < n; ++j) {
            const Entry& o = entries_[j];
            if (o.minX > t.maxX) break;
            if (j == i || o.maxX < t.minX || o.maxY < t.minY || o.minY > t.maxY) continue;
            if (o.trigger && o.slot < t.slot) continue;  // that trigger's own sweep reports it
            if (!(mask & o.layerBit) || o.owner == t.owner) continue;
            if (!shape2d::Overlap(colliders_[t.slot]->shape_, colliders_[o.slot]->shape_)) continue;
            pairs_.push_back(t.slot < o.slot ? Pair{t.slot, o.slot} : Pair{o.slot, t.slot});
        }
    }
    std::sort(pairs_.begin(), pairs_.end());
}

void PhysicsWorld::Dispatch() {
    if (pairs_.empty()) return;
    dispatching_ = true;
    for (const Pair& p : pairs_) {
        Notify(p.a, p.b);
        Notify(p.b, p.a);
    }
    dispatching_ = false;
    if (holes_) Compact();
}

void PhysicsWorld::Notify(uint32_t receiverSlot, uint32_t otherSlot) {
    // Handlers may switch colliders off or add components; recheck both sides before each call.
    for (size_t i = 0;; ++i) {
        Collider2D* self = colliders_[receiverSlot];
        Collider2D* other = colliders_[otherSlot];
        if (!self || !other) return;
        const auto& comps = self->gameObject()->components();
        if (i >= comps.size()) return;
        if (Behaviour* b = comps[i]->AsBehaviour(); b && b->isActiveAndEnabled()) b->OnTriggerStay2D(other);
    }
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::Queryable(Collider2D* c, int layerMask) const {
    if (!c) return false;
    if (c->isTrigger && !queriesHitTriggers) return false;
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
