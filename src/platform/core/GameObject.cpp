/*
 * Keeps the object tree, the scene root lists and the cached active state in step, and hands
 * creation, activation and destruction to the current engine. Active state flows downwards:
 * RefreshActive combines the parent's state with the object's own switch, tells the engine on a
 * change and goes on to the children. Reparent alters the tree and scene membership alone, so
 * RefreshActiveUnderParent has to follow it. The searches rely on the cached state to skip
 * inactive branches.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"

namespace ws {

GameObject::~GameObject() {
    MarkDead();
    // Components go before the transform they may still read.
    while (components_.size() > 1) components_.pop_back();
    // Index 0 goes last, so the transform has to sit there: from transform, A, B the loop above
    // drops B and then A.
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateImpl(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateImpl(std::string name, Transform* parent, std::unique_ptr<Transform> t) {
    return Engine::Current().NewObject(std::move(name), parent, std::move(t));
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner and the list entry are set before the engine hears of the component, so code that
    // runs from ComponentAttached can already reach the object and find the component on it.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    Engine::Current().ComponentAttached(raw);
}

// Under an inactive parent this only records the wish: false && true is still false, so
// RefreshActive returns at once. The switch takes effect when the parent becomes active.
void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    Transform* p = transform_->parent();
    RefreshActive(p ? p->gameObject()->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Children derive their state from this value, so if it has not changed there is nothing to
    // pass down.
    if (now == activeInHierarchy_) return;
    // Stored before the engine is told, so callbacks read the new state.
    activeInHierarchy_ = now;
    Engine& e = Engine::Current();
    if (now)
        e.ActivateComponents(this);
    else
        e.DeactivateComponents(this);
    // Copied because callbacks in the children may change the child list; one that has moved
    // elsewhere is skipped by the parent test. The field is passed on instead of `now`, as a
    // callback may have switched this object again in the meantime.
    std::vector<Transform*> kids = transform_->children();
    for (Transform* k : kids)
        if (k->IsAlive() && k->parent() == transform_) k->gameObject()->RefreshActive(activeInHierarchy_);
}

void GameObject::OnComponentEnabledChanged(Component* c) { Engine::Current().ComponentEnabledChanged(c); }

// An object is listed either with its parent or among its scene's roots, so it leaves one list
// before it joins the other. newParent must not be this object or one below it, or the tree would
// become a loop.
void GameObject::Reparent(Transform* newParent) {
    Transform* t = transform_;
    if (t->parent_)
        t->DetachFromParent();
    else if (scene_)
        scene_->RemoveRoot(this);
    if (newParent) {
        t->parent_ = newParent;
        newParent->children_.push_back(t);
        Scene* ns = newParent->gameObject()->scene_;
        if (ns != scene_) SetSceneRecursive(ns);
    } else if (scene_) {
        // Without a new parent the object stays in its scene and becomes its last root.
        scene_->AddRoot(this);
    }
}

void GameObject::RefreshActiveUnderParent() {
    Transform* p = transform_->parent_;
    RefreshActive(p ? p->gameObject()->activeInHierarchy_ : true);
}

void GameObject::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (Transform* c : transform_->children()) c->gameObject()->SetSceneRecursive(s);
}

void GameObject::SendMessage(std::string_view name) {
    // Copy: a handler may add or remove components.
    std::vector<Ref<Behaviour>> targets;
    for (auto& c : components_)
        if (Behaviour* b = c->AsBehaviour()) targets.emplace_back(b);
    // Refs rather than raw pointers: a behaviour that an earlier handler has destroyed reads as
    // null and is passed over.
    for (auto& r : targets)
        if (Behaviour* b = r.get()) b->OnMessage(name);
}

// Tests the object before its children, depth first. An inactive object ends its branch, since
// nothing below it can be active.
static GameObject* FindIn(GameObject* go, std::string_view name) {
    if (!go->activeInHierarchy()) return nullptr;
    if (go->name() == name) return go;
    for (Transform* c : go->transform()->children())
        if (GameObject* f = FindIn(c->gameObject(), name)) return f;
    return nullptr;
}

static GameObject* FindTagIn(GameObject* go, std::string_view tag) {
    if (!go->activeInHierarchy()) return nullptr;
    if (go->tag() == tag) return go;
    for (Transform* c : go->transform()->children())
        if (GameObject* f = FindTagIn(c->gameObject(), tag)) return f;
    return nullptr;
}

Canvas* GameObject::GetCanvas() const {
    for (auto& c : components_)
        if (Canvas* p = c->AsCanvas(); p && !c->destroyQueued_) return p;
    return nullptr;
}

GameObject* GameObject::Find(std::string_view name) {
    // For "UI/Panel/Title" the root must be named "UI", and "Panel/Title" goes to Transform::Find.
    // If that fails under one root, later roots with the same name are still tried.
    if (name.find('/') != std::string_view::npos) {
        // A path: from a root of a loaded scene.
        size_t slash = name.find('/');
        std::string_view rootName = name.substr(0, slash);
        for (Scene* s : Scene::LoadedScenes())
            for (GameObject* r : s->roots())
                if (r->activeInHierarchy() && r->name() == rootName)
                    if (Transform* t = r->transform()->Find(name.substr(slash + 1)); t && t->gameObject()->activeInHierarchy())
                        return t->gameObject();
        return nullptr;
    }
    for (Scene* s : Scene::LoadedScenes())
        for (GameObject* r : s->roots())
            if (GameObject* f = FindIn(r, name)) return f;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (Scene* s : Scene::LoadedScenes())
        for (GameObject* r : s->roots())
            if (GameObject* f = FindTagIn(r, tag)) return f;
    return nullptr;
}

void GameObject::Destroy(GameObject* obj, float delaySeconds) {
    if (obj) Engine::Current().QueueDestroy(obj, delaySeconds);
}

void GameObject::Destroy(Component* comp) {
    if (comp) Engine::Current().QueueDestroy(comp);
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
    if (obj) Engine::Current().MoveToPersistent(obj);
}

// ---------------------------------------------------------------- Scene

void Scene::AddRoot(GameObject* go) { roots_.push_back(go); }

void Scene::RemoveRoot(GameObject* go) {
    auto it = std::find(roots_.begin(), roots_.end(), go);
    if (it != roots_.end()) roots_.erase(it);
}

// The index counts positions after the removal: with A, B, C, moving A to 2 leaves B, C and then
// gives B, C, A. An index out of range is clamped to the nearest end.
void Scene::MoveRoot(GameObject* go, int index) {
    RemoveRoot(go);
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, go);
}

}  // namespace ws
