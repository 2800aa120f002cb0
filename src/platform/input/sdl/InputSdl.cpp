/*
 * Drains SDL's event queue and translates mouse, touch and key events into Input's own queue, with
 * positions converted to viewport pixels. Pointer and key state does not change here: BeginFrame
 * calls PumpSdl first and then works through the queue. Quit requests and window size changes skip
 * the queue and are handled during the pump.
 */
#include <SDL.h>

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace ws {
namespace {

// Window pixels (top-left origin) to viewport pixels (bottom-left origin).
Vec2 WindowToViewport(float x, float y) {
    // Window y grows downwards, so the row is subtracted from the height: with viewportY 0 and
    // height 600, y = 150 becomes 450.
    return {x - static_cast<float>(Screen::viewportX()),
            static_cast<float>(Screen::height()) - (y - static_cast<float>(Screen::viewportY()))};
}

// Mouse coordinates are in window points, which differ from pixels on high-density screens.
Vec2 MouseToViewport(int x, int y) {
    float sx = 1, sy = 1;
    if (Renderer* r = Renderer::Current(); r && r->window()) {
        int w = 0, h = 0;
        SDL_GetWindowSize(r->window(), &w, &h);
        // A zero size would mean dividing by zero, so the scale then stays 1. A window 800 points
        // wide with 1600 pixels gives sx = 2, and x = 100 becomes 200.
        if (w > 0 && h > 0 && Screen::windowWidth() > 0) {
            sx = static_cast<float>(Screen::windowWidth()) / static_cast<float>(w);
            sy = static_cast<float>(Screen::windowHeight()) / static_cast<float>(h);
        }
    }
    return WindowToViewport(static_cast<float>(x) * sx, static_cast<float>(y) * sy);
}

}  // namespace

void Input::PumpSdl() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                windowQuit_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    if (Renderer* r = Renderer::Current()) r->Resize(ev.window.data1, ev.window.data2);
                break;
            case SDL_KEYDOWN:
                // Key repeats are dropped so that holding the key counts as one press.
                if (!ev.key.repeat &&
                    (ev.key.keysym.scancode == SDL_SCANCODE_ESCAPE || ev.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
                    queue_.push_back({Event::Back, {}, 0});
                break;
            // Touch screens also report as a mouse; those copies are dropped.
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                queue_.push_back({ev.type == SDL_MOUSEBUTTONDOWN ? Event::Down : Event::Up,
                                  MouseToViewport(ev.button.x, ev.button.y), 0});
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                queue_.push_back({Event::Move, MouseToViewport(ev.motion.x, ev.motion.y), 0});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // The opposite copies, touches that SDL synthesises from the mouse, would double
                // the mouse events.
                if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                // SDL reports touch positions as fractions of the window, so 0.5 across 1600
                // pixels is 800 and needs no point scale.
                const Vec2 p = WindowToViewport(ev.tfinger.x * static_cast<float>(Screen::windowWidth()),
                                                ev.tfinger.y * static_cast<float>(Screen::windowHeight()));
                const int slot = FingerSlot(static_cast<long long>(ev.tfinger.fingerId));
                const auto kind = ev.type == SDL_FINGERDOWN ? Event::Down : ev.type == SDL_FINGERUP ? Event::Up : Event::Move;
                queue_.push_back({kind, p, slot});
                // Forgetting the id gives its next press a new slot. Slots start at 1, which keeps
                // 0 for the mouse.
                if (kind == Event::Up)
                    std::erase_if(sdlFingers_, [&](const auto& f) { return f.first == static_cast<long long>(ev.tfinger.fingerId); });
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace ws
