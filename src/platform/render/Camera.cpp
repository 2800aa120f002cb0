/*
 * Keeps the list of enabled cameras and the window and viewport sizes, and converts between
 * viewport pixels and world units. Both conversions pass through a range of -1 to 1 across the
 * view, scaled by orthographicSize vertically and by that times aspect horizontally. They read the
 * sizes last stored by Screen::Set.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace ws {

namespace {

// Built on first use, so it exists whenever the first camera is enabled.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cams;
    return cams;
}

struct ScreenState {
    int windowW = 540, windowH = 960, vx = 0, vy = 0, vw = 540, vh = 960;
};
ScreenState g_screen;

}  // namespace

Camera* Camera::main() {
    auto& cams = Cameras();
    for (Camera* c : cams)
        if (c->CompareTag("MainCamera")) return c;
    return cams.empty() ? nullptr : cams.front();
}

// Enabling again puts a camera at the back, which can change the one main picks.
void Camera::OnEnable() { Cameras().push_back(this); }
void Camera::OnDisable() { std::erase(Cameras(), this); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec3 c = transform()->position();
    const float halfH = orthographicSize, halfW = orthographicSize * aspect;
    const float w = static_cast<float>(std::max(1, Screen::width()));
    const float h = static_cast<float>(std::max(1, Screen::height()));
    // With the default size and aspect halfW is 5.4, so on a 540-pixel viewport x = 270 gives the
    // camera's own x and x = 540 lies 5.4 to its right.
    return {c.x + (screen.x / w * 2 - 1) * halfW, c.y + (screen.y / h * 2 - 1) * halfH, c.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 c = transform()->position();
    const float halfH = orthographicSize, halfW = orthographicSize * aspect;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    return {((world.x - c.x) / halfW + 1) * 0.5f * w, ((world.y - c.y) / halfH + 1) * 0.5f * h, world.z - c.z};
}

// By default 2 * 9.6 / 960, or 0.02 units.
float Camera::UnitsPerPixel() const { return 2 * orthographicSize / static_cast<float>(std::max(1, Screen::height())); }

int Screen::width() { return g_screen.vw; }
int Screen::height() { return g_screen.vh; }
int Screen::windowWidth() { return g_screen.windowW; }
int Screen::windowHeight() { return g_screen.windowH; }
int Screen::viewportX() { return g_screen.vx; }
int Screen::viewportY() { return g_screen.vy; }

void Screen::Set(int windowW, int windowH, int vx, int vy, int vw, int vh) {
    // The viewport is kept at least one pixel each way because the conversions divide by it.
    g_screen = {windowW, windowH, vx, vy, std::max(1, vw), std::max(1, vh)};
}

}  // namespace ws
