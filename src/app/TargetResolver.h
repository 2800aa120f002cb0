#pragma once
#include <optional>
#include <string>

#include "app/Script.h"
#include "platform/core/Math.h"

namespace ws {

class GameObject;

// Finds what a script target names in the loaded scenes, and the screen point (viewport pixels,
// origin bottom-left) a pointer must go to for it.
struct TargetResolver {
    // Path, Name or Operation targets; null when nothing matches (points name no object).
    static GameObject* FindObject(const ScriptTarget& t);
    // The centre of the object's UI rectangle, else of its collider, else its position.
    static std::optional<Vec2> ScreenPointOf(GameObject* go, std::string* why);
    static std::optional<Vec2> ScreenPoint(const ScriptTarget& t, std::string* why);
};

}  // namespace ws
