#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace ws {
namespace {

Input* gCurrent = nullptr;

// Window pixels (top-left origin) to viewport pixels (bottom-left origin).
Vec2 WindowToViewport(float x, float y) {
    return {x - static_cast<float>(Screen::viewportX()),
            static_cast<float>(Screen::height()) - (y - static_cast<float>(Screen::viewportY()))};
}

// Mouse coordinates are in window points, which differ from pixels on high-density screens.
Vec2 MouseToViewport(int x, int y) {
    float sx = 1, sy = 1;
    if (Renderer* r = Renderer::Current(); r && r->window()) {
        int w = 0, h = 0;
        SDL_GetWindowSize(r->window(), &w, &h);
        if (w > 0 && h > 0 && Screen::windowWidth() > 0) {
            sx = static_cast<float>(Screen::windowWidth()) / static_cast<float>(w);
            sy = static_cast<float>(Screen::windowHeight()) / static_cast<float>(h);
        }
    }
    return WindowToViewport(static_cast<float>(x) * sx, static_cast<float>(y) * sy);
}

}  // namespace

Input::Input() { gCurrent = this; }

Input::~Input() {
    if (gCurrent == this) gCurrent = nullptr;
}

Input* Input::Current() { return gCurrent; }

Vec2 Input::pointerPosition() { return gCurrent ? gCurrent->pos_ : Vec2{}; }
bool Input::GetPointerDown() { return gCurrent && gCurrent->down_; }
bool Input::GetPointerUp() { return gCurrent && gCurrent->up_; }
bool Input::GetPointer() { return gCurrent && gCurrent->held_; }
int Input::touchCount() { return gCurrent ? static_cast<int>(gCurrent->fingers_.size()) : 0; }
bool Input::GetBackKeyDown() { return gCurrent && gCurrent->back_; }
bool Input::multiTouchEnabled() { return gCurrent ? gCurrent->multiTouch_ : true; }

void Input::SetMultiTouchEnabled(bool on) {
    if (!gCurrent) return;
    gCurrent->multiTouch_ = on;
    if (!on) {
        // Fingers other than the pointer's stop counting at once.
        auto& f = gCurrent->fingers_;
        std::erase_if(f, [](int id) { return id != gCurrent->primaryFinger_; });
    }
}

void Input::InjectPointerDown(Vec2 pos, int finger) { queue_.push_back({Event::Down, pos, finger}); }
void Input::InjectPointerMove(Vec2 pos, int finger) { queue_.push_back({Event::Move, pos, finger}); }
void Input::InjectPointerUp(Vec2 pos, int finger) { queue_.push_back({Event::Up, pos, finger}); }
void Input::InjectBackKey() { queue_.push_back({Event::Back, {}, 0}); }

void Input::BeginFrame() {
    down_ = up_ = back_ = false;
    if (useSdl_) PumpSdl();
    size_t i = 0;
    while (i < queue_.size() && Apply(queue_[i])) ++i;
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(i));
}

bool Input::Apply(const Event& e) {
    const bool known = std::find(fingers_.begin(), fingers_.end(), e.finger) != fingers_.end();
    switch (e.kind) {
        case Event::Back:
            back_ = true;
            return true;
        case Event::Down:
            if (known) return true;  // a repeated press of a held finger
            if (primaryFinger_ < 0) {
                if (down_ || up_) return false;  // one pointer change per frame
                primaryFinger_ = e.finger;
                pos_ = e.pos;
                held_ = down_ = true;
                fingers_.push_back(e.finger);
            } else if (multiTouch_) {
                fingers_.push_back(e.finger);
            }
            return true;
        case Event::Move:
            if (e.finger == primaryFinger_) pos_ = e.pos;
            return true;
        case Event::Up:
            if (!known) return true;
            if (e.finger == primaryFinger_) {
                if (down_ || up_) return false;  // a tap: pressed this frame, released the next
                pos_ = e.pos;
                held_ = false;
                up_ = true;
                primaryFinger_ = -1;
            }
            std::erase(fingers_, e.finger);
            return true;
    }
    return true;
}

int Input::FingerSlot(long long sdlFinger) {
    for (auto& [id, slot] : sdlFingers_)
        if (id == sdlFinger) return slot;
    sdlFingers_.emplace_back(sdlFinger, nextFingerSlot_);
    return nextFingerSlot_++;
}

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
                if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                const Vec2 p = WindowToViewport(ev.tfinger.x * static_cast<float>(Screen::windowWidth()),
                                                ev.tfinger.y * static_cast<float>(Screen::windowHeight()));
                const int slot = FingerSlot(static_cast<long long>(ev.tfinger.fingerId));
                const auto kind = ev.type == SDL_FINGERDOWN ? Event::Down : ev.type == SDL_FINGERUP ? Event::Up : Event::Move;
                queue_.push_back({kind, p, slot});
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
