/*
 * Keeps tweens in a pool of slots and moves each one on by the frame's delta, through delay,
 * start, eased steps and completion. Create() fills a slot and lists it in active_; Advance()
 * walks that list through Step(), which works out the progress and lets the tween's ops write the
 * value. Getters, setters and completion callbacks may make or kill tweens meanwhile, so slots are
 * checked again by generation after getters and setters run, and released slots are not reused
 * until Compact() has dropped them from active_.
 */
#include "platform/tween/TweenService.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"

namespace ws {
namespace {

std::vector<TweenService*>& Live() {
    static std::vector<TweenService*> live;
    return live;
}
// Ids start at 1, so a default handle, whose service is 0, does not match the first service.
uint32_t g_nextId = 1;

void StartFloat(TweenData& d) { d.from[0] = d.getter ? d.getter() : 0.0f; }
void ApplyFloat(TweenData& d, float e) {
    if (d.setter) d.setter(d.Lerp(0, e));
}
const TweenOps kFloatOps{1, StartFloat, ApplyFloat};

// Completion tolerance: durations are sums of float frame deltas.
constexpr double kEpsilon = 1e-6;

}  // namespace

TweenService::TweenService() : id_(g_nextId++) {
    active_.reserve(256);
    Live().push_back(this);
}

TweenService::~TweenService() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

TweenService* TweenService::Current() {
    auto& live = Live();
    return live.empty() ? nullptr : live.back();
}

Tween TweenService::Create(const TweenOps* ops, void* target, const Object* owner, const float* end,
                           float duration) {
    // Float tweens alone may lack a target, since they work through the getter and setter.
    if (!ops || (!target && ops != &kFloatOps)) return {};
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    TweenData& d = slots_[slot];
    // The generation must survive the reset; otherwise handles to the slot's former tween could
    // resolve to this one.
    const uint32_t gen = d.gen;
    d = TweenData{};
    d.gen = gen;
    d.used = true;
    d.ops = ops;
    d.target = target;
    d.owner = owner;
    if (owner) d.life = owner->LifeToken();
    d.duration = std::max(0.0f, duration);
    for (int i = 0; i < ops->dims && end; ++i) d.to[i] = end[i];
    active_.push_back(slot);
    return Tween(id_, slot, gen);
}

Tween TweenService::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    Tween t = Create(&kFloatOps, nullptr, nullptr, &end, duration);
    if (TweenData* d = Resolve(t.slot_, t.gen_)) {
        d->getter = std::move(getter);
        d->setter = std::move(setter);
    }
    return t;
}

void TweenService::SetParams(const Tween& t, float a, float b) {
    if (t.service_ != id_) return;
    if (TweenData* d = Resolve(t.slot_, t.gen_)) {
        d->param[0] = a;
        d->param[1] = b;
    }
}

TweenData* TweenService::Resolve(uint32_t slot, uint32_t gen) {
    if (slot >= slots_.size()) return nullptr;
    TweenData& d = slots_[slot];
    return (d.used && d.gen == gen) ? &d : nullptr;
}

void TweenService::Tweens() { Advance(Time::deltaTime()); }

void TweenService::Advance(float dt) {
    // Tweens made during this pass (by callbacks) first run next frame.
    advancing_ = true;
    // The count is fixed and access is by index because callbacks may append to active_, which can
    // move its storage.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) Step(active_[i], dt);
    advancing_ = false;
    Compact();
}

void TweenService::Compact() {
    // A callback may call KillAll() during a pass; shrinking active_ then would upset the loop in
    // Advance().
    if (!holes_ || advancing_) return;
    active_.erase(std::remove_if(active_.begin(), active_.end(), [this](uint32_t s) { return !slots_[s].used; }),
                  active_.end());
    // Slots become reusable only now that their old entries are gone: reused earlier, a slot would
    // stand in active_ twice and step twice a frame.
    free_.insert(free_.end(), freeLater_.begin(), freeLater_.end());
    freeLater_.clear();
    holes_ = false;
}

namespace {

// Reads the start value; a getter may make tweens, so the slot is looked up again after it.
void Begin(std::deque<TweenData>& slots, uint32_t slot) {
    // Set first, so a getter that completes its own tween does not start it a second time.
    slots[slot].started = true;
    slots[slot].ops->start(slots[slot]);
    TweenData& d = slots[slot];
    if (d.used && d.speedBased) {
        // The distance is the straight-line length over all components in use: from (0, 0) to (3,
        // 4) at speed 10 takes 5 / 10 = 0.5 seconds.
        float sq = 0;
        for (int i = 0; i < d.ops->dims; ++i) sq += (d.to[i] - d.from[i]) * (d.to[i] - d.from[i]);
        const float speed = d.duration;
        d.duration = speed > 0 ? std::sqrt(sq) / speed : 0.0f;
    }
}

// Eased progress for the current elapsed time; sets `done` when the last loop is over.
float Progress(const TweenData& d, bool& done) {
    const int loops = d.loops == 0 ? 1 : d.loops;
    double cycles;
    // Without a duration the tween jumps to the end of its last loop; an endless one is never done
    // and holds its end value.
    if (d.duration <= 0) {
        done = loops > 0;
        cycles = loops > 0 ? loops : 1;
    } else {
        cycles = d.elapsed / d.duration;
        done = loops > 0 && cycles >= loops - kEpsilon;
    }
    double index;
    float local;
    if (done || (d.duration <= 0)) {
        index = (loops > 0 ? loops : 1) - 1;
        local = 1.0f;
    } else {
        index = std::floor(cycles);
        local = static_cast<float>(cycles - index);
    }
    // Loops count from 0 and odd ones run back under Yoyo: with 2 loops the last index is 1, so
    // the tween ends on its start value.
    const bool forward = d.loopType == LoopType::Restart || std::fmod(index, 2.0) < 0.5;
    return EaseValue(d.ease, forward ? local : 1.0f - local);
}

}  // namespace

void TweenService::Step(uint32_t slot, float dt) {
    TweenData& d = slots_[slot];
    if (!d.used) return;
    if (d.life && !d.life->alive) {
        Release(slot);
        return;
    }
    if (d.paused) return;
    float run = dt;
    if (d.delay > 0) {
        d.delay -= dt;
        if (d.delay > 0) return;
        // Time beyond the delay counts towards the tween: 0.1 left and a dt of 0.25 give a run of
        // 0.15.
        run = -d.delay;
        d.delay = 0;
    }
    const uint32_t gen = d.gen;
    if (!d.started) {
        Begin(slots_, slot);
        if (!Resolve(slot, gen)) return;  // a getter killed it
    }
    TweenData& live = slots_[slot];
    live.elapsed += run;
    bool done = false;
    const float e = Progress(live, done);
    live.ops->apply(live, e);
    if (done && Resolve(slot, gen)) Finish(slot);
}

void TweenService::Finish(uint32_t slot) {
    // Moved out before Release() clears it and called last, so the callback finds its own tween
    // already inactive.
    std::function<void()> fn = std::move(slots_[slot].onComplete);
    Release(slot);
    if (fn) fn();
}

void TweenService::Release(uint32_t slot) {
    TweenData& d = slots_[slot];
    if (!d.used) return;
    d.used = false;
    ++d.gen;
    d.life.reset();
    d.onComplete = nullptr;
    d.getter = nullptr;
    d.setter = nullptr;
    freeLater_.push_back(slot);
    holes_ = true;
}

void TweenService::KillSlot(uint32_t slot, bool complete) {
    if (slot >= slots_.size() || !slots_[slot].used) return;
    if (!complete) {
        Release(slot);
        return;
    }
    TweenData& d = slots_[slot];
    const uint32_t gen = d.gen;
    if (d.life && !d.life->alive) {
        Release(slot);
        return;
    }
    // The start value is needed even for a jump to the end: fast rotations adjust their end from
    // it, and a Yoyo with an even loop count finishes on it.
    if (!d.started) {
        Begin(slots_, slot);
        if (!Resolve(slot, gen)) return;
    }
    TweenData& live = slots_[slot];
    const int loops = live.loops == 0 ? 1 : live.loops;
    const bool forward = live.loopType == LoopType::Restart || loops < 0 || loops % 2 == 1;
    live.ops->apply(live, EaseValue(live.ease, forward ? 1.0f : 0.0f));
    if (Resolve(slot, gen)) Finish(slot);
}

int TweenService::Kill(const Object* owner, bool complete) {
    int n = 0;
    // Tweens made by completion callbacks during this loop lie past count and are left running. A
    // null owner matches tweens that have none.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t s = active_[i];
        if (slots_[s].used && slots_[s].owner == owner) {
            KillSlot(s, complete);
            ++n;
        }
    }
    return n;
}

void TweenService::KillAll() {
    for (uint32_t s : active_) Release(s);
    Compact();
}

}  // namespace ws
