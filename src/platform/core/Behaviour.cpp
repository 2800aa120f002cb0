/*
 * Passes a behaviour's sequences and delayed calls on to the current engine, which runs them,
 * while the behaviour keeps only the ids of its sequences in routines_.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"

namespace ws {

Behaviour::~Behaviour() {
    if (Engine::HasCurrent()) {
        // Loops over a copy, so the loop stays valid if stopping a routine edits routines_.
        auto ids = routines_;
        for (RoutineId id : ids) Engine::Current().StopRoutine(id);
    }
}

RoutineId Behaviour::StartRoutine(std::coroutine_handle<> h, detail::PromiseBase* promise) {
    return Engine::Current().StartRoutine(this, h, promise);
}

void Behaviour::StopCoroutine(RoutineId id) {
    // An id that isn't in this behaviour's own list is ignored.
    for (RoutineId r : routines_)
        if (r == id) {
            Engine::Current().StopRoutine(id);
            return;
        }
}

void Behaviour::StopAllCoroutines() {
    auto ids = routines_;
    for (RoutineId id : ids) Engine::Current().StopRoutine(id);
}

bool Behaviour::IsRunning(RoutineId id) const { return Engine::Current().RoutineAlive(id); }

void Behaviour::InvokeImpl(InvokeKey key, std::function<void()> fn, float delay) {
    Engine::Current().ScheduleInvoke(this, key, std::move(fn), delay);
}

void Behaviour::CancelInvokeImpl(InvokeKey key, bool byKey) {
    // A null key means every delayed call of this behaviour.
    Engine::Current().CancelInvokes(this, byKey ? &key : nullptr);
}

bool Behaviour::IsInvokingImpl(InvokeKey key) const { return Engine::Current().HasInvoke(this, key); }

}  // namespace ws
