// The timed-sequence scheduler half of the engine.
#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ws {

namespace detail {
// These functions look up the current engine at the moment of the call, so a wait is queued with
// whichever engine is current when the coroutine suspends.
RoutineId CurrentRoutine() { return Engine::Current().currentRoutine(); }
void OnRoutineFinished(RoutineId id) { Engine::Current().RoutineFinished(id); }
void OnRoutineException(RoutineId id) {
    (void)id;
    try {
        // Rethrows the exception being handled to learn its type. Outside a handler this would end
        // the program, so call it only while an exception is in flight. Both branches swallow it,
        // which keeps it from reaching the frame loop.
        throw;
    } catch (const std::exception& e) {
        Log::Exception(std::string("Exception in a timed sequence: ") + e.what());
    } catch (...) {
        Log::Exception("Exception in a timed sequence");
    }
}
void ScheduleSeconds(std::coroutine_handle<> h, float s) { Engine::Current().WaitSecondsFor(h, s); }
void ScheduleNextFrame(std::coroutine_handle<> h) { Engine::Current().WaitNextFrame(h); }
void ScheduleEndOfFrame(std::coroutine_handle<> h) { Engine::Current().WaitEndOfFrame(h); }
void ScheduleFixedStep(std::coroutine_handle<> h) { Engine::Current().WaitFixedStep(h); }
void ScheduleCondition(std::coroutine_handle<> h, bool (*poll)(void*), void* awaiter) {
    Engine::Current().WaitCondition(h, poll, awaiter);
}
}  // namespace detail

// A routine that has finished or been asked to stop counts as dead here even while its slot is
// still in use.
bool Engine::Valid(RoutineId id) const {
    if (!id.valid() || id.slot >= routines_.size()) return false;
    const Routine& r = routines_[id.slot];
    return r.used && r.gen == id.gen && !r.finished && !r.stopRequested;
}

bool Engine::RoutineAlive(RoutineId id) const { return Valid(id); }

// Takes over h in either case: a refused start destroys it and returns an empty id. An accepted
// routine runs up to its first wait before this returns, so a short one may already be over and
// its id no longer alive.
RoutineId Engine::StartRoutine(Behaviour* owner, std::coroutine_handle<> h, detail::PromiseBase* promise) {
    if (!owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
        // As in the frame loop: an inactive object cannot run sequences.
        Log::Warning("Coroutine couldn't be started because the game object '" +
                     (owner->gameObject() ? owner->gameObject()->name() : std::string("?")) + "' is inactive!");
        h.destroy();
        return {};
    }
    uint32_t slot;
    if (!freeRoutines_.empty()) {
        slot = freeRoutines_.back();
        freeRoutines_.pop_back();
    } else {
        slot = static_cast<uint32_t>(routines_.size());
        routines_.push_back({});
    }
    Routine& r = routines_[slot];
    r.top = h;
    r.owner = owner;
    r.used = true;
    r.finished = false;
    r.stopRequested = false;
    r.running = 0;
    RoutineId id{slot, r.gen};
    promise->routine = id;
    // Listed before the first Resume, because a routine that ends during it is released there, and
    // the release takes the id off this list.
    owner->routines_.push_back(id);
    // r must not be used after this call: the coroutine may start others, and push_back can then
    // move routines_.
    Resume(id, h);
    return id;
}

void Engine::Resume(RoutineId id, std::coroutine_handle<> h) {
    if (!Valid(id)) return;
    // Starts can nest. If A starts B, current_ goes from A to B and back to A, so A's next wait is
    // filed under A.
    RoutineId saved = current_;
    current_ = id;
    ++routines_[id.slot].running;
    h.resume();
    // Indexed again rather than through a reference, since the vector may have moved during
    // resume().
    --routines_[id.slot].running;
    current_ = saved;
    AfterResume(id);
}

void Engine::AfterResume(RoutineId id) {
    Routine& r = routines_[id.slot];
    // With running above zero an outer Resume of the same routine is still on the stack, and that
    // one does the release.
    if (r.gen != id.gen || r.running > 0) return;
    if (r.finished || r.stopRequested) ReleaseRoutine(id.slot);
}

// Only marks the slot. The frame is destroyed in AfterResume, once resume() has returned and no
// code in it is running.
void Engine::RoutineFinished(RoutineId id) {
    if (id.slot < routines_.size() && routines_[id.slot].gen == id.gen) routines_[id.slot].finished = true;
}

void Engine::ReleaseRoutine(uint32_t slot) {
    Routine& r = routines_[slot];
    RoutineId id{slot, r.gen};
    if (r.owner) std::erase(r.owner->routines_, id);
    std::coroutine_handle<> top = r.top;
    r.top = {};
    r.owner = nullptr;
    r.used = false;
    ++r.gen;  // every queued wait of it is stale now
    freeRoutines_.push_back(slot);
    // Comes last because destroying the frame runs the destructors of its locals, which may call
    // back into the engine. By then the id is stale, the slot is free and r is no longer needed.
    if (top) top.destroy();
}

// Stopping a routine twice does no harm: after the release the generation differs, and this
// returns early.
void Engine::StopRoutine(RoutineId id) {
    if (!id.valid() || id.slot >= routines_.size()) return;
    Routine& r = routines_[id.slot];
    if (!r.used || r.gen != id.gen) return;
    if (r.running > 0) {
        r.stopRequested = true;  // it is on the stack: released when it suspends
        return;
    }
    ReleaseRoutine(id.slot);
}

void Engine::WaitSecondsFor(std::coroutine_handle<> h, float seconds) {
    // A negative wait counts as zero. At time 10 a wait of 0.5 is due at 10.5.
    timers_.push_back({time_.time + std::max(0.0f, seconds), timerSeq_++, current_, h});
    // The standard heap keeps its largest element in front, so the comparison is reversed to bring
    // the earliest timer there. Of two due at 10.5, seq 4 comes before seq 7. Code that pops must
    // use the same order.
    std::push_heap(timers_.begin(), timers_.end(), [](auto& a, auto& b) {
        if (a.due != b.due) return a.due > b.due;
        return a.seq > b.seq;
    });
}

// This and the waits below belong to current_, so they make sense only when called from a
// coroutine that Resume is running.
void Engine::WaitNextFrame(std::coroutine_handle<> h) { nextFrame_.push_back({current_, h}); }
void Engine::WaitEndOfFrame(std::coroutine_handle<> h) { endOfFrame_.push_back({current_, h}); }
void Engine::WaitFixedStep(std::coroutine_handle<> h) { fixedWaiters_.push_back({current_, h}); }
void Engine::WaitCondition(std::coroutine_handle<> h, bool (*poll)(void*), void* awaiter) {
    conditions_.push_back({current_, h, poll, awaiter});
}

void Engine::ScheduleInvoke(Behaviour* b, Behaviour::InvokeKey key, std::function<void()> fn, float delay) {
    invokes_.push_back({time_.time + std::max(0.0f, delay), invokeSeq_++, Ref<Behaviour>(b), key, std::move(fn)});
}

void Engine::CancelInvokes(Behaviour* b, const Behaviour::InvokeKey* key) {
    for (auto& e : invokes_)
        if (e.target.get() == b && (!key || e.key == *key)) e.cancelled = true;
    // Erasing shifts later entries, so a reference or index into invokes_ does not survive a call
    // to this method.
    std::erase_if(invokes_, [](auto& e) { return e.cancelled; });
}

bool Engine::HasInvoke(const Behaviour* b, const Behaviour::InvokeKey& key) const {
    for (auto& e : invokes_)
        if (!e.cancelled && e.target.get() == b && e.key == key) return true;
    return false;
}

}  // namespace ws
