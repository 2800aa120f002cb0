#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ws {

// Orthographic camera; smaller z is nearer the viewer (drawn in front at equal sorting order). The main camera decides the game's viewport: the window
// is letterboxed to its aspect. Screen points are viewport pixels, origin bottom-left, y up.
class Camera : public Component {
public:
    float orthographicSize = 9.6f;  // half the view height in world units
    float aspect = 0.5625f;         // width / height
    Color backgroundColor{1, 0.957f, 0.878f, 1};

    static Camera* main();  // the first enabled camera tagged "MainCamera", else the first enabled one
    void OnEnable() override;
    void OnDisable() override;

    Vec3 ScreenToWorldPoint(Vec3 screen) const;  // at depth 0 of the camera's plane
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // World units per screen pixel for the current viewport.
    float UnitsPerPixel() const;
};

// The game viewport inside the window, in window pixels (top-left origin), and the window size.
struct Screen {
    static int width();   // viewport width in pixels
    static int height();  // viewport height in pixels
    static int windowWidth();
    static int windowHeight();
    static int viewportX();  // left edge inside the window
    static int viewportY();  // top edge inside the window
    // Set by the renderer whenever the window or the main camera's aspect changes.
    static void Set(int windowW, int windowH, int vx, int vy, int vw, int vh);
};

}  // namespace ws
