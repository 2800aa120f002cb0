#pragma once
#include <functional>
#include <string>

#include "platform/core/Math.h"

namespace ws {

class GameObject;
class Transform;

// A template object: a named factory that builds a fresh object tree. Instantiate wakes the
// whole tree after the factory has bound its fields.
class Prefab {
public:
    using Factory = std::function<GameObject*(Transform* parent)>;
    Prefab() = default;
    Prefab(std::string name, Factory f) : name_(std::move(name)), factory_(std::move(f)) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(factory_); }
    GameObject* Instantiate(Transform* parent = nullptr) const;
    GameObject* Instantiate(Vec3 position, Quat rotation, Transform* parent = nullptr) const;

    // A library of prefabs by name, for scene data that names its templates.
    static void Register(const Prefab& p);
    static const Prefab* Get(const std::string& name);

private:
    std::string name_;
    Factory factory_;
};

}  // namespace ws
