#pragma once
#include <map>
#include <memory>
#include <string>

#include "scenes/characters/Layout.h"

namespace ws {
class GameObject;
class Transform;
struct Sprite;
}  // namespace ws

namespace ws::characters {

// The drawn parts of one figure, assembled from its layout (no hair, no salon anchors).
struct Figure {
    GameObject* root = nullptr;
    GameObject* rig = nullptr;
    GameObject* head = nullptr;  // the rig itself for figures without a head pivot
    std::map<std::string, GameObject*> parts;  // by layout id; expression groups by "eyes", "mouth"
};

constexpr float kPx = 0.01f;  // layout px to world units
// Layout z (higher on top) to local depth (smaller nearer).
inline float Depth(float z) { return -z * 0.001f; }

// Parts under Head when the figure has one: they tilt with the head.
bool IsHeadPart(const std::string& id);
std::string ObjectName(const std::string& partId);
// A part's picture with its layout pivot, shared between builds.
std::shared_ptr<Sprite> PartSprite(const LayoutPart& p);

// Root "<name>" > "Rig" > parts; with `headPivot`, head parts hang under "Rig/Head" at the neck.
// The open eyes go on "Eyes", the closed ones on "EyesClosed" (hidden until a blink), the
// default mouth on "Mouth".
Figure BuildFigure(const Layout& l, const std::string& name, Transform* parent, bool headPivot);

}  // namespace ws::characters
