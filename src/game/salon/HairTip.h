#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ws {

class GameObject;
struct DrawVertex;

// A two-tone strand's tip colour: the strand fades from its own colour at the root to this at
// the tip. Strands without one (or with `on` false) are one colour, as they always were.
class HairTip : public Component {
public:
    bool on = false;
    Color color = Color::White();

    static HairTip* Of(const GameObject& go);  // null: no tip colour
    static HairTip& Ensure(GameObject& go);
    static void Clear(GameObject& go);

    // Kept beside the strand's other values under its key prefix: RRGGBB, or empty for none.
    static constexpr const char* kSuffix = "Tip_Val";
    static void Save(const GameObject& go, const std::string& prefix);
    // Nothing saved for the strand (saved false), an empty or damaged value: no tip colour.
    static void Restore(GameObject& go, const std::string& prefix, bool saved);

    // Recolours a drawn strand's vertices from `root` at the spine's start to `tip` at its end,
    // keeping each vertex's light and shade.
    static void Tint(const std::vector<Vec2>& spine, Color root, Color tip, DrawVertex* v, size_t n);
};

}  // namespace ws
