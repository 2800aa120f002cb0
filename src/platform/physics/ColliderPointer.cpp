#include "platform/physics/ColliderPointer.h"

#include "platform/core/Engine.h"

#include <algorithm>
#include <climits>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteMesh.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/EventSystem.h"

namespace ws {
namespace {

using Hook = void (Behaviour::*)();

void Send(GameObject* go, Hook hook) {
    if (!go) return;
    // A handler may destroy the object, so the reference is checked again before each component is
    // fetched.
    Ref<GameObject> alive(go);
    // By index: a handler may add or remove components.
    for (size_t i = 0; alive && i < go->components().size(); ++i)
        if (Behaviour* b = go->components()[i]->AsBehaviour(); b && b->isActiveAndEnabled()) (b->*hook)();
}

int SortingOrderOf(const GameObject* go) {
    int best = INT_MIN;  // nothing drawn loses to anything drawn
    for (auto& c : go->components())
        if (const int* order = c->DrawnSortingOrder(); order && c->isActiveAndEnabled()) best = std::max(best, *order);
    return best;
}

// A root's place among the loaded scenes' roots (in LoadedScenes() order, without building that
// list on every pick), or -1.
int RootIndex(const GameObject* root) {
    Engine& e = Engine::Current();
    Scene* scenes[2] = {e.activeScene(), e.persistentScene()};
    int base = 0;
    for (Scene* s : scenes) {
        if (!s) continue;
        const auto& roots = s->roots();
        auto it = std::find(roots.begin(), roots.end(), root);
        if (it != roots.end()) return base + static_cast<int>(it - roots.begin());
        base += static_cast<int>(roots.size());
    }
    return -1;
}

constexpr int kMaxPath = 64;

// Root-first chain of sibling indices; the root's entry is its place among loaded scenes' roots.
int PathOf(const GameObject* go, int (&path)[kMaxPath]) {
    int rev[kMaxPath];
    int n = 0;
    const Transform* t = go->transform();
    for (; t->parent() && n < kMaxPath - 1; t = t->parent()) rev[n++] = t->GetSiblingIndex();
    path[0] = std::max(0, RootIndex(t->gameObject()));
    for (int i = 0; i < n; ++i) path[i + 1] = rev[n - 1 - i];
    return n + 1;
}

bool PathsBefore(const GameObject* a, const GameObject* b) {
    int pa[kMaxPath], pb[kMaxPath];
    int na = PathOf(a, pa), nb = PathOf(b, pb);
    for (int i = 0; i < std::min(na, nb); ++i)
        if (pa[i] != pb[i]) return pa[i] < pb[i];
    return na < nb;  // an ancestor comes before its descendants
}

int Depth(const Transform* t) {
    int d = 0;
    for (; t->parent(); t = t->parent()) ++d;
    return d;
}

}  // namespace

bool ColliderPointer::HierarchyBefore(const GameObject* a, const GameObject* b) {
    // Only the branches just below the nearest shared ancestor decide, so walk up to it rather
    // than write out both whole paths. Paths cut short by depth, or roots outside the loaded
    // scenes, go the long way, which is what decides for them.
    const Transform* x = a->transform();
    const Transform* y = b->transform();
    int dx = Depth(x), dy = Depth(y);
    if (dx >= kMaxPath - 1 || dy >= kMaxPath - 1) return PathsBefore(a, b);
    const bool aDeeper = dx > dy;
    for (; dx > dy; --dx) x = x->parent();
    for (; dy > dx; --dy) y = y->parent();
    if (x == y) return !aDeeper && a != b;  // one holds the other: the ancestor comes first
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    if (x->parent()) return x->GetSiblingIndex() < y->GetSiblingIndex();
    const int rx = RootIndex(x->gameObject()), ry = RootIndex(y->gameObject());
    if (rx < 0 || ry < 0) return PathsBefore(a, b);
    return rx < ry;
}

Collider2D* ColliderPointer::Pick(Vec2 p) {
    hits_.clear();
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->OverlapPointAll(p, layerMask, hits_);
    Collider2D* best = nullptr;
    float bestZ = 0;
    int bestOrder = 0;
    for (Collider2D* c : hits_) {
        const float z = c->transform()->position().z;
        const int order = SortingOrderOf(c->gameObject());
        // Depth decides before sorting order, so z = -1 with order 0 beats z = 0 with order 10. On
        // a full tie between colliders of one object, HierarchyBefore is false and the later hit
        // wins.
        bool better = !best || z < bestZ ||
                      (z == bestZ && (order > bestOrder ||
                                      (order == bestOrder && !HierarchyBefore(c->gameObject(), best->gameObject()))));
        if (better) {
            best = c;
            bestZ = z;
            bestOrder = order;
        }
    }
    return best;
}

void ColliderPointer::PointerEvents() {
    if (!Input::Current()) return;
    const bool down = Input::GetPointerDown();
    const bool up = Input::GetPointerUp();
    const bool held = Input::GetPointer();
    const bool touching = down || held;
    const bool ui = touching && (uiCaughtPointer ? uiCaughtPointer() : EventSystem::PointerOverUi());

    Ref<GameObject> over;
    if (touching && !ui)
        if (Camera* cam = Camera::main()) {
            const Vec2 screen = Input::pointerPosition();
            const Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
            if (Collider2D* hit = Pick(world.xy())) over = hit->gameObject();
        }

    // A press sets both down and held, so the else keeps OnPointerDrag out of the frame of the
    // press. A press on UI or empty space leaves pressed_ empty, and its drag and release reach
    // nobody.
    if (down) {
        pressed_ = over;
        Send(pressed_.get(), &Behaviour::OnPointerDown);
    } else if (held) {
        Send(pressed_.get(), &Behaviour::OnPointerDrag);
    }
    Send(over.get(), &Behaviour::OnPointerOver);
    if (up) {
        GameObject* released = pressed_.get();
        // Cleared before the call, so a handler sees pressed() already null.
        pressed_.reset();
        Send(released, &Behaviour::OnPointerUp);
    }
}

}  // namespace ws
