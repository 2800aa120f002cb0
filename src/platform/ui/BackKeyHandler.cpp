#include "platform/ui/BackKeyHandler.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace ws {
namespace {

// A button a finger could press now.
bool Pressable(const Button* b) { return b && b->isActiveAndEnabled() && b->interactable(); }

bool (*g_interceptor)() = nullptr;

}  // namespace

void BackKeyHandler::SetInterceptor(bool (*first)()) { g_interceptor = first; }

void BackKeyHandler::Update() {
    if (Input::GetBackKeyDown()) Back();
}

bool BackKeyHandler::Back() {
    if (g_interceptor && g_interceptor()) return true;
    for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
        if (!it->panel || !it->panel->activeInHierarchy()) continue;
        if (!it->close) {
            it->panel->SetActive(false);
        } else if (Pressable(it->close)) {
            it->close->Click();
        }
        // A panel whose close button cannot be pressed now stays, and so does the screen.
        return true;
    }
    if (!Pressable(fallback)) return false;
    fallback->Click();
    return true;
}

}  // namespace ws
