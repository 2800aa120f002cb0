#include "platform/services/Vibration.h"

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenShortcuts.h"

namespace ws {

namespace {

Vibration* g_current = nullptr;

Vibration& Fallback() {
    // Made on first use, on the main thread, after SDL is up if the program uses it.
    static DesktopVibration desktop;
    return desktop;
}

}  // namespace

void Vibration::Vibrate() { Current()->Buzz(); }
Vibration* Vibration::Current() { return g_current ? g_current : &Fallback(); }
void Vibration::SetCurrent(Vibration* v) { g_current = v; }

DesktopVibration::~DesktopVibration() {
    // A shake in flight needs nothing of this object: it dies with the camera or ends at rest.
    if (haptic_) SDL_HapticClose(static_cast<SDL_Haptic*>(haptic_));
    if (initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool DesktopVibration::OpenHaptic() {
    if (probed_) return haptic_ != nullptr;
    probed_ = true;
    if (!useHaptics_) return false;
    if (!SDL_WasInit(SDL_INIT_HAPTIC)) {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
        initedSubsystem_ = true;
    }
    if (SDL_NumHaptics() <= 0) return false;
    SDL_Haptic* h = SDL_HapticOpen(0);
    if (!h) return false;
    if (SDL_HapticRumbleInit(h) != 0) {
        SDL_HapticClose(h);
        return false;
    }
    haptic_ = h;
    return true;
}

void DesktopVibration::Buzz() {
    if (OpenHaptic() &&
        SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(haptic_), kRumbleStrength, kRumbleMs) == 0) {
        const char* name = SDL_HapticName(0);
        Log::Info(std::string("Vibrate: rumble on ") + (name ? name : "haptic device 0"));
        return;
    }
    Log::Info("Vibrate: no haptic device, shaking the view");
    ShakeView();
}

void DesktopVibration::ShakeView() {
    // A shake already running is not restarted: its start would be read mid-swing and the view
    // would not come back to rest.
    if (shake_.IsActive()) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    Transform* t = cam->transform();
    const float restX = t->localPosition().x;
    auto offset = std::make_shared<float>(0.0f);
    shake_ = tween::To([offset] { return *offset; },
                       [t, restX, offset](float v) {
                           *offset = v;
                           Vec3 p = t->localPosition();
                           p.x = restX + v;
                           t->SetLocalPosition(p);
                       },
                       kShakeOffset, kShakeStep)
                 .SetTarget(t)
                 .SetEase(Ease::Linear)
                 .SetLoops(kShakeSwings, LoopType::Yoyo);
}

}  // namespace ws
