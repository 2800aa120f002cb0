/*
 * Looks up the pooled tween behind a handle anew on each call, and reads or edits it there. Data()
 * is the gate: it gives null once the slot has moved on to another generation, or while a
 * different service is the current one, and the other methods then do nothing or return a neutral
 * value. Delay and speed mode can no longer be changed once the tween has started.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Object.h"
#include "platform/tween/TweenService.h"

namespace ws {

TweenData* Tween::Data() const {
    TweenService* s = TweenService::Current();
    if (!s || s->id() != service_) return nullptr;
    return s->Resolve(slot_, gen_);
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenData* d = Data()) d->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenData* d = Data(); d && !d->started) d->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (TweenData* d = Data()) {
        d->loops = count < 0 ? -1 : count;
        d->loopType = type;
    }
    return *this;
}

Tween& Tween::SetSpeedBased(bool on) {
    if (TweenData* d = Data(); d && !d->started) d->speedBased = on;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (TweenData* d = Data()) d->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (TweenData* d = Data()) {
        d->owner = target;
        d->life = target ? target->LifeToken() : nullptr;
    }
    return *this;
}

Tween& Tween::Pause() {
    if (TweenData* d = Data()) d->paused = true;
    return *this;
}

Tween& Tween::Play() {
    if (TweenData* d = Data()) d->paused = false;
    return *this;
}

void Tween::Kill(bool complete) {
    if (!Data()) return;
    // Data() has just resolved, so Current() is not null and is the service that made this tween.
    TweenService::Current()->KillSlot(slot_, complete);
}

bool Tween::IsActive() const {
    const TweenData* d = Data();
    // A dead owner counts at once, though the slot may stay in use until the tween's next step.
    return d && (!d->life || d->life->alive);
}

bool Tween::IsPlaying() const { return IsActive() && !Data()->paused; }

float Tween::Elapsed() const {
    const TweenData* d = Data();
    return d ? static_cast<float>(d->elapsed) : 0.0f;
}

float Tween::Duration() const {
    const TweenData* d = Data();
    return d && (d->started || !d->speedBased) ? d->duration : 0.0f;
}

}  // namespace ws
