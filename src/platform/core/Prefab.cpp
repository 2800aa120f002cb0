/*
 * Builds object trees by running a prefab's factory between BeginBuild and EndBuild on the current
 * engine. Without a factory, both Instantiate forms log an error and return null. Prefabs can also
 * be stored and found by name.
 */
#include "platform/core/Prefab.h"

#include <map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ws {

// Built on first use, so a Register call during static initialization finds it ready.
static std::map<std::string, Prefab>& Library() {
    static std::map<std::string, Prefab> lib;
    return lib;
}

GameObject* Prefab::Instantiate(Transform* parent) const {
    if (!factory_) {
        Log::Error("Instantiate: the template '" + name_ + "' is empty");
        return nullptr;
    }
    Engine& e = Engine::Current();
    e.BeginBuild(parent ? parent->gameObject()->scene() : nullptr);
    GameObject* go = factory_(parent);
    e.EndBuild();
    return go;
}

GameObject* Prefab::Instantiate(Vec3 position, Quat rotation, Transform* parent) const {
    Engine& e = Engine::Current();
    e.BeginBuild(parent ? parent->gameObject()->scene() : nullptr);
    GameObject* go = factory_ ? factory_(parent) : nullptr;
    if (go) {
        go->transform()->SetPosition(position);
        go->transform()->SetRotation(rotation);
    }
    // Needed without a factory too, since BeginBuild has already run.
    e.EndBuild();
    if (!go) Log::Error("Instantiate: the template '" + name_ + "' is empty");
    return go;
}

// A prefab with a name already in use replaces the old one in place, so pointers from Get stay
// valid and see the new one.
void Prefab::Register(const Prefab& p) { Library()[p.name()] = p; }

const Prefab* Prefab::Get(const std::string& name) {
    auto it = Library().find(name);
    return it == Library().end() ? nullptr : &it->second;
}

}  // namespace ws
