/*
 * Plays a rumble on the first SDL haptic device, opening it on the first request. OpenHaptic keeps
 * the outcome in probed_ and haptic_, which Rumble uses and the destructor releases.
 */
#include <SDL.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/services/Vibration.h"

namespace ws {

DesktopVibration::~DesktopVibration() {
    // A shake in flight needs nothing of this object: it dies with the camera or ends at rest.
    if (haptic_) SDL_HapticClose(static_cast<SDL_Haptic*>(haptic_));
    // The subsystem is shut down after its device is closed, and only if this object started it.
    if (initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool DesktopVibration::OpenHaptic() {
    if (probed_) return haptic_ != nullptr;
    // Set before the attempt, so a failed probe is not repeated on later calls.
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
        // A device that cannot rumble is closed here, since haptic_ holds only usable ones.
        SDL_HapticClose(h);
        return false;
    }
    haptic_ = h;
    return true;
}

bool DesktopVibration::Rumble() {
    if (!OpenHaptic() || SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(haptic_), kRumbleStrength, kRumbleMs) != 0)
        return false;
    const char* name = SDL_HapticName(0);
    Log::Info(std::string("Vibrate: rumble on ") + (name ? name : "haptic device 0"));
    return true;
}

}  // namespace ws
