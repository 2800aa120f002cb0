/*
 * Runs a button's listeners on a click and shows a press by tint and scale. SetPressed() saves the
 * resting scale on the way down and restores it on the way up; turning the button non-interactable
 * or disabling it ends a press through the same path. Click() does not look at interactable(), so
 * that check is the caller's.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"

namespace ws {

void Button::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) SetPressed(false);
}

void Button::Bind(std::string operation, std::function<void()> call) {
    bound_.push_back({std::move(operation), 0, false, std::move(call)});
}

void Button::Bind(std::string operation, int argument, std::function<void()> call) {
    bound_.push_back({std::move(operation), argument, true, std::move(call)});
}

void Button::AddListener(std::function<void()> call) { runtime_.push_back(std::move(call)); }

void Button::RemoveAllListeners() { runtime_.clear(); }

void Button::Click() {
    // Copies: a listener may add or remove listeners, or destroy this button.
    auto bound = bound_;
    auto runtime = runtime_;
    // Bound listeners run before run-time ones; a listener added during the click waits for the
    // next.
    for (auto& l : bound)
        if (l.call) l.call();
    for (auto& call : runtime)
        if (call) call();
}

void Button::SetPressed(bool pressed) {
    // A repeated press would save the shrunken 0.92 as the resting scale and shrink it again to
    // 0.8464.
    if (pressed == pressed_) return;
    pressed_ = pressed;
    Transform* t = gameObject() ? transform() : nullptr;
    Graphic* g = targetGraphic ? targetGraphic : (gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr);
    if (pressed) {
        if (g) g->stateTint = kPressedTint;
        if (t) {
            restScale_ = t->localScale();
            t->SetLocalScale(restScale_ * kPressedScale);
        }
        return;
    }
    if (g) g->stateTint = Color::White();
    // A tween that took over the scale meanwhile keeps it.
    if (t && t->localScale() == restScale_ * kPressedScale) t->SetLocalScale(restScale_);
}

void Button::OnDisable() { SetPressed(false); }

}  // namespace ws
