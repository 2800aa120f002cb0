/*
 * Turns queued pointer and back-key events into state that stays fixed for one frame. Events
 * collect in queue_, from the Inject calls or from PumpSdl, and BeginFrame applies them in order
 * through Apply until one has to wait. The static readers answer from the latest constructed
 * Input, with neutral defaults when there is none, so BeginFrame must run before a frame's state
 * is read.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace ws {
namespace {

Input* gCurrent = nullptr;

}  // namespace

Input::Input() { gCurrent = this; }

Input::~Input() {
    // A newer Input may have taken over gCurrent, and destroying an older one must leave that in
    // place.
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
    // The one-frame flags drop first, while held_ and pos_ carry over; Apply also reads down_ and
    // up_ to tell whether this frame already had a pointer change.
    down_ = up_ = back_ = false;
    if (useSdl_) PumpSdl();
    size_t i = 0;
    while (i < queue_.size() && Apply(queue_[i])) ++i;
    // Only the applied prefix goes, so Down, Up, Down queued together take three frames.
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
                // An extra finger counts towards touchCount but does not become the pointer while
                // held, even after the first lifts. With multi-touch off it is not recorded, so
                // its release is ignored as unknown.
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

}  // namespace ws
