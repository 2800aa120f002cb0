#pragma once
#include <functional>
#include <string>

#include "platform/core/Math.h"

namespace ws {

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;

// Small builders the flow's scenes share: camera, canvas, images, buttons, texts.
namespace flowbuild {

// The main camera, tagged "MainCamera".
GameObject* MainCamera(Vec3 position = {0, 0, -10}, float orthographicSize = 9.6f);
// A canvas root; returns its rectangle.
RectTransform* MakeCanvas(const char* name = "Canvas", int sortingOrder = 0);
// A UI object under `parent`, centred at `pos` (canvas units from the parent's centre).
RectTransform* UiObject(const char* name, Transform* parent, Vec2 pos = {0, 0}, Vec2 size = {100, 100});
// A full-canvas backdrop image that catches no touches.
Image* Backdrop(RectTransform* canvas, const char* asset);
// An image at its art size (or `size` when given).
Image* UiImage(const char* name, Transform* parent, const char* asset, Vec2 pos, Vec2 size = {0, 0});
// A button with its picture, bound under its "Class.Operation" label.
Button* UiButton(const char* name, Transform* parent, const char* asset, Vec2 pos, Vec2 size,
                 const std::string& operation, std::function<void()> call);
// The same, with its listener bound by the caller (handlers with an argument).
Button* UiButton(const char* name, Transform* parent, const char* asset, Vec2 pos, Vec2 size);
Text* UiText(const char* name, Transform* parent, const std::string& text, Vec2 pos, Vec2 size, int fontSize);
// A world sprite covering the canvas area for a camera showing canvas units (1 unit = 1 px).
GameObject* WorldBackdrop(const char* asset, Vec3 center, float scale, int sortingOrder = -100);
// A plain inactive object (interstitial callers until the ad placements come).
GameObject* InactiveObject(const char* name, Transform* parent = nullptr);

inline constexpr Color kPlum{0x4A / 255.0f, 0x2C / 255.0f, 0x4F / 255.0f, 1};

}  // namespace flowbuild
}  // namespace ws
