#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Task.h"

namespace ws {

class Collider2D;

// A component with game logic: frame and physics-step hooks, touches on its colliders, named
// messages, timed sequences and delayed calls.
class Behaviour : public Component {
public:
    ~Behaviour() override;
    Behaviour* AsBehaviour() override { return this; }

    // The base versions note that a behaviour has no such hook, so the frame stops calling it.
    virtual void Update() { noUpdate_ = true; }
    virtual void FixedUpdate() { noFixedUpdate_ = true; }
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    // Touches on a collider of this object: down, every frame held after a down on it (drag),
    // release, and every frame the pointer is over it.
    virtual void OnPointerDown() {}
    virtual void OnPointerDrag() {}
    virtual void OnPointerUp() {}
    virtual void OnPointerOver() {}
    // A named message (SendMessage). Returns whether this behaviour has an operation of that name.
    virtual bool OnMessage(std::string_view /*name*/) { return false; }

    // Runs the sequence at once up to its first wait; it then belongs to this behaviour and stops
    // when the object is deactivated or destroyed.
    template <class T>
    RoutineId StartCoroutine(TaskOf<T> task) {
        auto h = task.Release();
        if (!h) return {};
        return StartRoutine(std::coroutine_handle<>(h), &h.promise());
    }
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();
    bool IsRunning(RoutineId id) const;
    size_t RunningCount() const { return routines_.size(); }

    // Calls the member function after `delay` game seconds, once.
    template <class T>
    void Invoke(void (T::*fn)(), float delay) {
        T* self = static_cast<T*>(this);
        InvokeImpl(KeyOf(fn), [self, fn] { (self->*fn)(); }, delay);
    }
    template <class T>
    void CancelInvoke(void (T::*fn)()) { CancelInvokeImpl(KeyOf(fn), true); }
    void CancelInvoke() { CancelInvokeImpl({}, false); }
    template <class T>
    bool IsInvoking(void (T::*fn)()) const { return IsInvokingImpl(KeyOf(fn)); }

    using InvokeKey = std::array<unsigned char, 16>;

private:
    friend class Engine;
    template <class F>
    static InvokeKey KeyOf(F fn) {
        static_assert(sizeof(F) <= sizeof(InvokeKey));
        InvokeKey k{};
        std::memcpy(k.data(), &fn, sizeof(F));
        return k;
    }
    RoutineId StartRoutine(std::coroutine_handle<> h, detail::PromiseBase* promise);
    void InvokeImpl(InvokeKey key, std::function<void()> fn, float delay);
    void CancelInvokeImpl(InvokeKey key, bool byKey);
    bool IsInvokingImpl(InvokeKey key) const;

    std::vector<RoutineId> routines_;
    bool noUpdate_ = false;
    bool noFixedUpdate_ = false;
    int updateIndex_ = -1;  // slots in the engine's per-hook lists; -1 when not listed
    int fixedIndex_ = -1;
};

}  // namespace ws
