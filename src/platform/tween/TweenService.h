#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <deque>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/System.h"
#include "platform/tween/Tween.h"

namespace ws {

struct TweenData;

// How a kind of tween reads and writes its target. One static table per kind.
struct TweenOps {
    int dims;                                 // floats of from/to in use
    void (*start)(TweenData& d);              // reads the start value (after the delay)
    void (*apply)(TweenData& d, float eased);  // writes the value at eased progress
};

struct TweenData {
    const TweenOps* ops = nullptr;
    void* target = nullptr;
    std::shared_ptr<detail::Life> life;  // null: lives until done or killed
    const Object* owner = nullptr;
    float from[4] = {}, to[4] = {};
    float param[2] = {};  // jump: height, count
    float duration = 0;   // speed while speed-based and not started
    float delay = 0;
    double elapsed = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool speedBased = false;
    bool started = false;
    bool paused = false;
    bool used = false;
    uint32_t gen = 0;
    std::function<void()> onComplete;
    std::function<float()> getter;
    std::function<void(float)> setter;

    float Lerp(int i, float t) const { return from[i] + (to[i] - from[i]) * t; }
};

// Runs every tween once per frame in the Tweens phase, on the game clock. Tweens live in a
// reused pool and run in the order they were made, so a later tween on the same property wins.
class TweenService : public System {
public:
    TweenService();
    ~TweenService() override;
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    // The service tweens are made on: the newest one alive, or null.
    static TweenService* Current();

    // A new tween of `target` toward `end` (ops->dims floats); it dies with `owner`. Null ops or
    // target: an inactive handle.
    Tween Create(const TweenOps* ops, void* target, const Object* owner, const float* end, float duration);
    // The jump's height and hop count, and the like.
    void SetParams(const Tween& t, float a, float b);
    // A tween of a value reached through a getter and a setter.
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);

    void Tweens() override;
    // One step of `dt` seconds (Tweens() passes this frame's delta).
    void Advance(float dt);

    // Kills the tweens of one target object; returns how many.
    int Kill(const Object* owner, bool complete = false);
    void KillAll();
    size_t activeCount() const { return active_.size(); }

    TweenData* Resolve(uint32_t slot, uint32_t gen);
    uint32_t id() const { return id_; }
    void KillSlot(uint32_t slot, bool complete);

private:
    void Finish(uint32_t slot);
    void Release(uint32_t slot);
    void Step(uint32_t slot, float dt);
    void Compact();

    uint32_t id_;
    std::deque<TweenData> slots_;  // stable addresses: a setter may make tweens while it runs
    std::vector<uint32_t> free_;
    std::vector<uint32_t> freeLater_;  // released slots, reusable once the active list is compacted
    std::vector<uint32_t> active_;  // slots in creation order; dead ones are compacted away
    bool holes_ = false;
    bool advancing_ = false;
};

}  // namespace ws
