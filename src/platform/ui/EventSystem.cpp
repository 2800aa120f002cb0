#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerBinding.h"
#include "platform/ui/RectTransform.h"

namespace ws {
namespace {

EventSystem* gCurrent = nullptr;

template <class T>
T* Live(GameObject* go) {
    T* c = go ? go->GetComponent<T>() : nullptr;
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

// The nearest object at or above the hit that handles pointers, without leaving its canvas.
GameObject* HandlerOf(Graphic* hit) {
    if (!hit) return nullptr;
    for (Transform* t = hit->transform(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (Live<Button>(go) || Live<PointerBinding>(go)) return go;
        if (go->GetCanvas()) break;
    }
    return nullptr;
}

// Called after the press look is undone, so the rectangle is the resting one.
bool InsideAtRest(const Button& button, Vec2 screen) {
    auto* rt = button.gameObject()->GetTransform<RectTransform>();
    const Canvas* canvas = button.gameObject()->GetComponentInParent<Canvas>();
    return rt && canvas && rt->ContainsCanvasPoint(canvas->ScreenToCanvas(screen));
}

}  // namespace

EventSystem::EventSystem() { gCurrent = this; }

EventSystem::~EventSystem() {
    if (gCurrent == this) gCurrent = nullptr;
}

EventSystem* EventSystem::current() { return gCurrent; }

void EventSystem::SetSelectedGameObject(GameObject* go) { selected_ = go; }

bool EventSystem::PointerOverUi() { return gCurrent && gCurrent->overUi_; }

Graphic* EventSystem::Raycast(Vec2 screen) {
    canvases_.assign(Canvas::Enabled().begin(), Canvas::Enabled().end());
    // Topmost first: higher sorting order, then the later of equals (drawn last).
    std::reverse(canvases_.begin(), canvases_.end());
    // Stable insertion sort: a handful of canvases, and std::stable_sort allocates its buffer.
    for (size_t i = 1; i < canvases_.size(); ++i)
        for (size_t j = i; j > 0 && canvases_[j - 1]->sortingOrder < canvases_[j]->sortingOrder; --j)
            std::swap(canvases_[j - 1], canvases_[j]);
    for (Canvas* canvas : canvases_) {
        const Vec2 p = canvas->ScreenToCanvas(screen);
        graphics_.clear();
        canvas->CollectGraphics(graphics_);
        for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) {
            if (!(*it)->raycastTarget) continue;
            auto* rt = (*it)->gameObject()->GetTransform<RectTransform>();
            if (rt && rt->ContainsCanvasPoint(p)) return *it;
        }
    }
    return nullptr;
}

void EventSystem::PointerEvents() {
    if (!Input::Current()) {
        overUi_ = false;
        hit_.reset();
        return;
    }
    const double now = Engine::HasCurrent() ? Engine::Current().timeState().time : 0.0;
    if (sceneJustSwitched_) {
        sceneJustSwitched_ = false;
        sceneStart_ = now;
    }
    const Vec2 pos = Input::pointerPosition();
    const bool down = Input::GetPointerDown(), up = Input::GetPointerUp(), held = Input::GetPointer();
    Graphic* hit = Raycast(pos);
    hit_ = hit;
    GameObject* handler = HandlerOf(hit);

    if (down) {
        gestureOnUi_ = hit != nullptr;
        // Still on UI (nothing beneath gets it), but no button takes it.
        if (handler && now - sceneStart_ < static_cast<double>(sceneTapGuard) - 1e-6 && Live<Button>(handler)) {
            // Said, so that a script tapping too early knows why nothing happened.
            Log::Info("UI: a press on " + handler->name() + " came " +
                      std::to_string(static_cast<int>((now - sceneStart_) * 1000)) +
                      " ms after the scene opened; buttons take presses from " +
                      std::to_string(static_cast<int>(sceneTapGuard * 1000)) + " ms");
            handler = nullptr;
        }
        Press(pos, handler);
    } else if (held) {
        Hold(pos, handler);
    }
    overUi_ = hit != nullptr || (gestureOnUi_ && (held || up));
    if (up) {
        Release(pos, handler);
        gestureOnUi_ = false;
    }
}

void EventSystem::Press(Vec2 pos, GameObject* handler) {
    CancelPress();
    auto* button = Live<Button>(handler);
    auto* binding = Live<PointerBinding>(handler);
    selected_ = button && button->interactable() ? handler : nullptr;
    pressHandler_ = handler;
    pressPos_ = lastPos_ = pos;
    dragging_ = false;
    SetHover(binding);
    if (button && button->interactable()) {
        button->SetPressed(true);
        pressButton_ = button;
    }
    if (binding) {
        pressBinding_ = binding;
        binding->Raise(PointerEvent::Down);
    }
}

void EventSystem::Hold(Vec2 pos, GameObject* handler) {
    if (!pressHandler_ && !pressBinding_) return;  // the gesture began elsewhere
    SetHover(Live<PointerBinding>(handler));
    PointerBinding* b = pressBinding_.get();
    if (!b) return;
    if (!dragging_) {
        if ((pos - pressPos_).Length() < dragThreshold) return;
        dragging_ = true;
        lastPos_ = pos;
        b->Raise(PointerEvent::BeginDrag);
        if (pressBinding_) pressBinding_->Raise(PointerEvent::Drag);
        return;
    }
    if (pos == lastPos_) return;
    lastPos_ = pos;
    b->Raise(PointerEvent::Drag);
}

void EventSystem::Release(Vec2 releasePos, GameObject* handler) {
    if (PointerBinding* b = pressBinding_.get()) {
        b->Raise(PointerEvent::Up);
        if (dragging_ && pressBinding_) pressBinding_->Raise(PointerEvent::EndDrag);
    }
    if (Button* button = pressButton_.get()) {
        // Disabling the button or making it non-interactable meanwhile dropped the press.
        const bool stillPressed = button->pressed();
        button->SetPressed(false);
        // The pressed look shrank the button; a release within its resting rectangle still counts.
        const bool inside = handler ? handler == pressHandler_.get() : InsideAtRest(*button, releasePos);
        if (stillPressed && inside && button->interactable() && button->isActiveAndEnabled()) button->Click();
    }
    SetHover(nullptr);
    pressHandler_.reset();
    pressButton_.reset();
    pressBinding_.reset();
    dragging_ = false;
}

void EventSystem::SetHover(PointerBinding* b) {
    if (hover_.get() == b) return;
    if (PointerBinding* old = hover_.get()) {
        hover_.reset();
        old->Raise(PointerEvent::Exit);
    }
    hover_ = b;
    if (b) b->Raise(PointerEvent::Enter);
}

void EventSystem::CancelPress() {
    if (Button* b = pressButton_.get()) b->SetPressed(false);
    pressHandler_.reset();
    pressButton_.reset();
    pressBinding_.reset();
    dragging_ = false;
}

void EventSystem::OnSceneSwitched() {
    // A press begun on the old scene ends with it: its release clicks nothing on the new one.
    CancelPress();
    sceneJustSwitched_ = true;
    hover_.reset();
    hit_.reset();
    gestureOnUi_ = false;
    overUi_ = false;
}

}  // namespace ws
