#pragma once
#include <string>
#include <vector>

namespace ws {

class GameObject;

// A loaded scene: its root objects in order. The engine owns the objects themselves.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<GameObject*>& roots() const { return roots_; }
    bool isLoaded() const { return loaded_; }

    void AddRoot(GameObject* go);
    void RemoveRoot(GameObject* go);
    void MoveRoot(GameObject* go, int index);

    // The active scene first, then the one holding objects that survive loads.
    static std::vector<Scene*> LoadedScenes();

private:
    friend class Engine;
    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    std::vector<GameObject*> roots_;
};

}  // namespace ws
