#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace ws {

class Engine;

class GameObject : public Object {
public:
    ~GameObject() override;

    // A new object under `parent`, or a root of the scene being built (or the active scene).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The same with a transform of a derived kind (the UI's rectangles).
    template <class T>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr) {
        // T has to derive from Transform, as the pointer is converted to one to Transform here.
        return CreateImpl(std::move(name), parent, std::make_unique<T>());
    }

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) {
        if (l == layer_) return;
        layer_ = l;
        transform_->Changed();  // colliders file themselves by layer
    }

    // The object's own switch. It can be true while activeInHierarchy is false, when some ancestor
    // is switched off.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    Transform* transform() const { return transform_; }
    // Null when the transform is of another kind.
    template <class T>
    T* GetTransform() const { return dynamic_cast<T*>(transform_); }
    Scene* scene() const { return scene_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_final_v<T>) {
            // Nothing derives from T: comparing the exact type is the same test, without the cast's walk.
            // The type's own record is nearly always the one met, so look for it by address first;
            // comparing names (what tells copies of the record apart) costs a string compare per miss.
            for (auto& c : components_) {
                const Component& each = *c;
                if (&typeid(each) == &typeid(T) && !c->destroyQueued_) return static_cast<T*>(c.get());
            }
            for (auto& c : components_) {
                const Component& each = *c;
                if (typeid(each) == typeid(T) && !c->destroyQueued_) return static_cast<T*>(c.get());
            }
        } else {
            for (auto& c : components_)
                if (auto* p = dynamic_cast<T*>(c.get()); p && !c->destroyQueued_) return p;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get()); p && !c->destroyQueued_) out.push_back(p);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* p = GetComponent<T>()) return p;
        for (Transform* c : transform_->children())
            if (T* p = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents<T>(out);
        for (Transform* c : transform_->children()) c->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (T* p = t->gameObject()->GetComponent<T>()) return p;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // GetComponent<Canvas>() without a dynamic_cast: asked for every ancestor on every UI raycast.
    Canvas* GetCanvas() const;

    // Runs OnMessage(name) on every behaviour of this object.
    void SendMessage(std::string_view name);

    // Active objects only, across loaded scenes, in tree order.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType();
    template <class T>
    static void FindObjectsOfType(std::vector<T*>& out);

    // Deferred to the end of the update phase; children go with their parent.
    static void Destroy(GameObject* obj, float delaySeconds = 0);
    static void Destroy(Component* comp);
    static void DontDestroyOnLoad(GameObject* obj);

    // Called by components' SetEnabled.
    void OnComponentEnabledChanged(Component* c);

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    // Private, so new objects go through CreateImpl and the engine instead of being made directly
    // by game code.
    GameObject() = default;
    static GameObject* CreateImpl(std::string name, Transform* parent, std::unique_ptr<Transform> t);
    void Attach(std::unique_ptr<Component> c);
    void Reparent(Transform* newParent);  // the tree only; RefreshActiveUnderParent wakes or sleeps
    void RefreshActiveUnderParent();
    void SetSceneRecursive(Scene* s);
    void RefreshActive(bool parentActive);
    template <class T>
    static void Collect(GameObject* go, std::vector<T*>& out, bool firstOnly);

    std::string name_;
    // An ordinary value to the searches: FindWithTag("Untagged") matches active objects whose tag
    // was never set.
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Starts false although activeSelf_ starts true, so the first RefreshActive(true) sees a
    // change and activates the components.
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
    bool lifecycleReady_ = false;  // false while its build is still open
    // This and scene_ are plain pointers without ownership.
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    size_t engineIndex_ = 0;
    // Kept in the order of attaching, and that decides which of several matches GetComponent
    // returns. The destructor empties it from the back.
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
void GameObject::Collect(GameObject* go, std::vector<T*>& out, bool firstOnly) {
    if (!go->activeInHierarchy_) return;
    go->GetComponents<T>(out);
    // Any content in out counts as a hit, so with firstOnly the caller must pass an empty vector.
    if (firstOnly && !out.empty()) return;
    for (Transform* c : go->transform_->children()) {
        Collect<T>(c->gameObject(), out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::FindObjectOfType() {
    // Fresh for each call, as Collect needs. It may receive several matches from the first object
    // that has any; the front one is returned.
    std::vector<T*> out;
    for (Scene* s : Scene::LoadedScenes())
        for (GameObject* r : s->roots()) {
            Collect<T>(r, out, true);
            if (!out.empty()) return out.front();
        }
    return nullptr;
}

template <class T>
void GameObject::FindObjectsOfType(std::vector<T*>& out) {
    // Appends in the order of scenes, roots and tree, and keeps what out already held.
    for (Scene* s : Scene::LoadedScenes())
        for (GameObject* r : s->roots()) Collect<T>(r, out, false);
}

}  // namespace ws
