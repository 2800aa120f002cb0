/*
 * Routes each message to the current toast implementation, a built-in desktop one unless another
 * was set. The desktop one turns the length into seconds and queues the text on an overlay made on
 * first need.
 */
#include "platform/services/Toast.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/ToastOverlay.h"

namespace ws {
namespace {

Toast* g_current = nullptr;

Toast& Fallback() {
    static DesktopToast desktop;
    return desktop;
}

}  // namespace

void Toast::Show(const std::string& text, ToastLength length) { Current()->Display(text, length); }
Toast* Toast::Current() { return g_current ? g_current : &Fallback(); }
void Toast::SetCurrent(Toast* t) { g_current = t; }

void DesktopToast::Display(const std::string& text, ToastLength length) {
    Log::Info("Toast: " + text);
    // The log line comes first, so a run without an engine still reports its messages.
    if (!Engine::HasCurrent()) return;
    if (!overlay_) overlay_ = ToastOverlay::Create();
    if (ToastOverlay* o = overlay_.get()) o->Enqueue(text, Seconds(length));
}

ToastOverlay* DesktopToast::overlay() const { return overlay_.get(); }

}  // namespace ws
