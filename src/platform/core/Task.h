#pragma once
#include "platform/core/Coroutine.h"
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace ws {

// Identifies a running timed sequence. Stale once it ends or is stopped.
struct RoutineId {
    uint32_t slot = UINT32_MAX;
    uint32_t gen = 0;
    bool valid() const { return slot != UINT32_MAX; }
    bool operator==(const RoutineId&) const = default;
};

namespace detail {

struct PromiseBase {
    std::coroutine_handle<> continuation;
    RoutineId routine;  // set on the outermost task of a running sequence
};

// Scheduler entry points (the engine's). The routine is the one being resumed right now.
RoutineId CurrentRoutine();
void OnRoutineFinished(RoutineId id);
void OnRoutineException(RoutineId id);
void ScheduleSeconds(std::coroutine_handle<> h, float seconds);
void ScheduleNextFrame(std::coroutine_handle<> h);
void ScheduleEndOfFrame(std::coroutine_handle<> h);
void ScheduleFixedStep(std::coroutine_handle<> h);
void ScheduleCondition(std::coroutine_handle<> h, bool (*poll)(void*), void* awaiter);

struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
        PromiseBase& p = h.promise();
        if (p.continuation) return p.continuation;
        OnRoutineFinished(p.routine);
        return std::noop_coroutine();
    }
    void await_resume() noexcept {}
};

template <class T>
struct ValuePromise : PromiseBase {
    std::optional<T> value;
    void return_value(T v) { value = std::move(v); }
};
template <>
struct ValuePromise<void> : PromiseBase {
    void return_void() {}
};

}  // namespace detail

// A timed sequence written as a coroutine. Lazy: it runs when a behaviour starts it
// (StartCoroutine) or another task awaits it, which then gets its result.
template <class T = void>
class [[nodiscard]] TaskOf {
public:
    struct promise_type : detail::ValuePromise<T> {
        TaskOf get_return_object() { return TaskOf(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        detail::FinalAwaiter final_suspend() noexcept { return {}; }
        void unhandled_exception() { detail::OnRoutineException(detail::CurrentRoutine()); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    TaskOf() = default;
    explicit TaskOf(Handle h) : h_(h) {}
    TaskOf(TaskOf&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    TaskOf& operator=(TaskOf&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~TaskOf() {
        if (h_) h_.destroy();
    }

    // Awaiting a task runs it inside the awaiting sequence and yields its result.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        h_.promise().continuation = parent;
        return h_;
    }
    T await_resume() {
        if constexpr (!std::is_void_v<T>) return std::move(*h_.promise().value);
    }

    Handle Release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

private:
    Handle h_;
};

using Task = TaskOf<void>;

// Awaitables for timed sequences.
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { detail::ScheduleSeconds(h, seconds); }
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { detail::ScheduleNextFrame(h); }
    void await_resume() const noexcept {}
};
// Resumes after the frame has been rendered (a screen read sees the new frame).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { detail::ScheduleEndOfFrame(h); }
    void await_resume() const noexcept {}
};
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { detail::ScheduleFixedStep(h); }
    void await_resume() const noexcept {}
};
// Checked once a frame, in the phase where sequences resume. The condition lives in the awaiter
// (in the sequence's frame) and the scheduler polls it there, so nothing is copied.
// GCC 12 destroys a temporary argument of a co_await expression twice when the sequence is
// stopped while it waits there, so the condition may only capture what is trivially
// destructible (this, raw pointers, numbers); keep shared things in members or named locals.
template <class F>
struct WaitUntilAwaiter {
    F cond;
    bool await_ready() { return static_cast<bool>(cond()); }
    void await_suspend(std::coroutine_handle<> h) { detail::ScheduleCondition(h, &Poll, this); }
    void await_resume() const noexcept {}
    static bool Poll(void* self) { return static_cast<bool>(static_cast<WaitUntilAwaiter*>(self)->cond()); }
};
template <class F>
WaitUntilAwaiter<std::decay_t<F>> WaitUntil(F&& cond) {
    static_assert(std::is_trivially_destructible_v<std::decay_t<F>>,
                  "WaitUntil: capture only trivially destructible values (this, raw pointers, numbers)");
    return {std::forward<F>(cond)};
}

}  // namespace ws
