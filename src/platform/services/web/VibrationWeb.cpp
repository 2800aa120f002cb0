#include <emscripten.h>

#include "platform/core/Log.h"
#include "platform/services/Vibration.h"

// Only a touch device's vibration is felt; a laptop's browser says yes and does nothing.
EM_JS(int, ws_vibrate, (int ms), {
    if (!navigator.vibrate || !(navigator.maxTouchPoints > 0)) return 0;
    return navigator.vibrate(ms) ? 1 : 0;
});

namespace ws {

DesktopVibration::~DesktopVibration() = default;

bool DesktopVibration::OpenHaptic() {
    probed_ = true;
    return useHaptics_;
}

bool DesktopVibration::Rumble() {
    if (!OpenHaptic() || !ws_vibrate(static_cast<int>(kRumbleMs))) return false;
    Log::Info("Vibrate: the device's vibration");
    return true;
}

}  // namespace ws
