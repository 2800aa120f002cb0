#pragma once
#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"

namespace ws {

class Object;
struct TweenData;

enum class LoopType {
    Restart,  // every loop runs from the start value to the end value
    Yoyo,     // odd loops run back from the end value to the start value
};

enum class RotateMode {
    Fast,   // the shorter arc to the orientation of the end value
    Plain,  // Euler angles interpolated as given: 0 -> 720 turns twice
};

// A handle to a running tween. Copies are cheap; a handle to a finished or killed tween is
// harmless (every call does nothing, IsActive() is false). Setters chain:
//   tween::Scale(t, 1.1f, 0.3f).SetDelay(2).SetEase(Ease::OutBack);
// Start values are read when the tween starts, after its delay. The default ease is OutQuad.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // count: total number of loops, -1 for endless.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // The duration given was a speed in units (or degrees) per second.
    Tween& SetSpeedBased(bool on = true);
    Tween& OnComplete(std::function<void()> fn);
    // The tween dies silently with this object (shortcuts set their target already).
    Tween& SetTarget(const Object* target);
    Tween& Pause();
    Tween& Play();

    // Stops the tween; with complete, it first jumps to its end value and runs OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    bool IsActive() const;
    bool IsPlaying() const;
    // Seconds run so far, the delay excluded, all loops together.
    float Elapsed() const;
    // Whole duration of one loop (known for speed-based tweens only once started).
    float Duration() const;
    explicit operator bool() const { return IsActive(); }

private:
    friend class TweenService;
    Tween(uint32_t service, uint32_t slot, uint32_t gen) : service_(service), slot_(slot), gen_(gen) {}
    TweenData* Data() const;
    uint32_t service_ = 0, slot_ = 0, gen_ = 0;
};

}  // namespace ws
