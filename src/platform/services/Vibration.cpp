#include "platform/services/Vibration.h"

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
    // Made on first use, on the main thread, after the platform is up if the program uses it.
    static DesktopVibration desktop;
    return desktop;
}

}  // namespace

void Vibration::Vibrate() { Current()->Buzz(); }
Vibration* Vibration::Current() { return g_current ? g_current : &Fallback(); }
void Vibration::SetCurrent(Vibration* v) { g_current = v; }

void DesktopVibration::Buzz() {
    if (Rumble()) return;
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
