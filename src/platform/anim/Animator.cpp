/*
 * Plays a controller's states on an object and its descendants. Prepare ties the animator to its
 * current controller on first use or after a swap, and the setters, Play and Tick go through it
 * before touching state. Parameters sit in `values_` until a transition tests them; Tick advances
 * the time, takes at most one transition and then writes the clip's values to the targets. Enter
 * is the one way into a state, and it rebuilds the bindings that Sample walks in step with the
 * curves. Enabled animators are also kept in a shared list.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace ws {
namespace {

std::vector<Animator*>& Registry() {
    static std::vector<Animator*> list;
    return list;
}

void Unregister(Animator* a) {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), a), list.end());
}

// currentStateName returns a reference, so its empty answer needs an object that outlives the
// call.
const std::string kNoState;

}  // namespace

// Keeps a destroyed animator from staying in the list as a dangling pointer.
Animator::~Animator() { Unregister(this); }

// This is the live list: enabling or disabling an animator while looping over it can invalidate
// the loop's iterators.
const std::vector<Animator*>& Animator::Enabled() { return Registry(); }

void Animator::OnEnable() {
    // The search keeps one entry per animator even if OnEnable runs twice.
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void Animator::OnDisable() { Unregister(this); }

bool Animator::Prepare() {
    if (!controller || controller->states.empty()) return false;
    // A different controller has its own parameter and state indices, so old values cannot carry
    // over. Bools start at their default, the rest at 0, and state -1 forces an entry below.
    if (bound_ != controller) {
        bound_ = controller;
        values_.assign(controller->parameters.size(), 0);
        for (size_t i = 0; i < values_.size(); ++i)
            values_[i] = controller->parameters[i].type == ParameterType::Bool && controller->parameters[i].defaultBool;
        state_ = -1;
    }
    if (state_ < 0) {
        // A default state outside the list falls back to state 0.
        const int def = controller->defaultState;
        Enter(def >= 0 && def < static_cast<int>(controller->states.size()) ? def : 0, 0);
    }
    return true;
}

int Animator::Parameter(std::string_view name, bool warn) const {
    const int i = controller ? controller->ParameterIndex(name) : -1;
    if (i < 0 && warn) Log::Warning("Animator on " + gameObject()->name() + " has no parameter " + std::string(name));
    return i;
}

void Animator::SetTrigger(std::string_view name) {
    // Binding resets the values, so it has to happen before the write; otherwise a trigger set
    // before the first Tick would be lost.
    if (!Prepare()) return;
    if (int i = Parameter(name, true); i >= 0) values_[i] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    if (!Prepare()) return;
    // Clearing an unknown trigger is silent, unlike setting one.
    if (int i = Parameter(name, false); i >= 0) values_[i] = 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (!Prepare()) return;
    if (int i = Parameter(name, true); i >= 0) values_[i] = value;
}

bool Animator::GetBool(std::string_view name) const {
    // A const getter cannot bind, so before binding it answers with the controller's default. With
    // no controller the index is -1, and the dereference is never reached.
    if (bound_ != controller || !controller) {
        const int i = Parameter(name, false);
        return i >= 0 && controller->parameters[i].defaultBool;
    }
    const int i = Parameter(name, false);
    return i >= 0 && values_[i];
}

bool Animator::IsTriggerSet(std::string_view name) const {
    // Before binding no trigger can be pending, and `values_` may not fit the new controller's
    // indices.
    const int i = bound_ == controller ? Parameter(name, false) : -1;
    return i >= 0 && values_[i];
}

// Jumps without looking at transitions and restarts the state if it is already playing. Pending
// triggers stay set.
void Animator::Play(std::string_view state, float normalizedTime) {
    if (!Prepare()) return;
    const int s = controller->StateIndex(state);
    if (s < 0) {
        Log::Warning("Animator on " + gameObject()->name() + " has no state " + std::string(state));
        return;
    }
    Enter(s, normalizedTime);
    // Shows the new pose at once instead of at the next Tick.
    Sample();
}

const std::string& Animator::currentStateName() const {
    if (!bound_ || state_ < 0 || bound_ != controller) return kNoState;
    return controller->states[state_].name;
}

float Animator::normalizedTime() const {
    if (!bound_ || state_ < 0) return 0;
    const auto& clip = bound_->states[state_].clip;
    const float len = clip ? clip->length() : 0;
    // Not wrapped: 3 s into a 2 s looping clip gives 1.5. A state with no clip or no length counts
    // as finished.
    return len > 0 ? time_ / len : 1.0f;
}

void Animator::Enter(int state, float normalizedTime) {
    state_ = state;
    const auto& clip = controller->states[state].clip;
    // Turns the fraction into seconds: 0.5 of a 2 s clip starts at 1 s.
    time_ = clip ? normalizedTime * clip->length() : 0;
    Bind();
}

void Animator::Bind() {
    // Targets are looked up once per entry, so a child added or renamed later is not found until a
    // state is entered again.
    bindings_.clear();
    const auto& clip = controller->states[state_].clip;
    if (!clip) return;
    for (const ClipCurve& c : clip->curves) {
        Binding b;
        Transform* t = c.path.empty() ? transform() : transform()->Find(c.path);
        b.transform = t;
        if (t && (c.property == ClipProperty::Color || c.property == ClipProperty::Sprite)) {
            b.sprite = t->gameObject()->GetComponent<SpriteRenderer>();
            b.graphic = t->gameObject()->GetComponent<Graphic>();
        }
        // Pushed even when the target is missing, because Sample pairs bindings and curves by
        // index.
        bindings_.push_back(std::move(b));
    }
}

bool Animator::Holds(const AnimatorTransition& t) const {
    if (t.to < 0) return false;
    // With neither a condition nor an exit time, a transition would fire at once, so it is treated
    // as never ready.
    if (t.conditions.empty() && !t.hasExitTime) return false;
    // The time is not wrapped, so an exit time of 0.75 on a looping clip stays met after the first
    // pass.
    if ((t.hasExitTime || t.conditions.empty()) && normalizedTime() < t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions) {
        const int i = controller->ParameterIndex(c.parameter);
        // An unknown parameter blocks the transition, even for an IfFalse condition.
        if (i < 0) return false;
        const bool v = values_[i];
        if (c.kind == ConditionKind::IfFalse ? v : !v) return false;
    }
    return true;
}

bool Animator::TryTransitions() {
    // Pass 0 tries the transitions from any state and pass 1 those from the current one, so the
    // former win. Within a pass, list order decides.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : controller->transitions) {
            const bool any = t.from < 0;
            if (pass == 0 ? !any : (any || t.from != state_)) continue;
            if (any && t.to == state_ && !t.canTransitionToSelf) continue;
            if (!Holds(t)) continue;
            // Triggers are used up by the transition taken and stay pending otherwise. Holds has
            // already found each parameter, so the index is valid.
            for (const AnimatorCondition& c : t.conditions)
                if (c.kind == ConditionKind::Trigger) values_[controller->ParameterIndex(c.parameter)] = 0;
            // Time beyond the exit point is dropped; the new state starts at 0.
            Enter(t.to, 0);
            return true;
        }
    }
    return false;
}

void Animator::Tick(float dt) {
    if (!Prepare()) return;
    time_ += dt * speed * controller->states[state_].speed;
    // Runs after the time step, so exit times see this tick, and before Sample, so a new state
    // shows in the same tick.
    TryTransitions();
    Sample();
}

void Animator::Sample() {
    const auto& clip = controller->states[state_].clip;
    if (!clip) return;
    const float len = clip->length();
    float t = time_;
    // A clip with all its keys at 0 has no length, and fmod by 0 would yield NaN. Otherwise, 2.5 s
    // into a 2 s clip reads 0.5 when looping and 2 when not.
    if (len <= 0)
        t = 0;
    else if (clip->loop)
        t = std::fmod(time_, len);
    else
        t = std::min(time_, len);
    for (size_t i = 0; i < clip->curves.size() && i < bindings_.size(); ++i) {
        const ClipCurve& c = clip->curves[i];
        Transform* target = bindings_[i].transform;
        if (!target) continue;
        float v[4];
        const Keyframe* key = c.Sample(t, v);
        // A curve without keys leaves `v` unset, so the property keeps its present value.
        if (!key) continue;
        switch (c.property) {
            case ClipProperty::Position: target->SetLocalPosition({v[0], v[1], v[2]}); break;
            case ClipProperty::RotationZ: target->SetLocalEulerAngles({0, 0, v[0]}); break;
            case ClipProperty::Scale: target->SetLocalScale({v[0], v[1], v[2]}); break;
            case ClipProperty::Color: {
                const Color col{v[0], v[1], v[2], v[3]};
                if (SpriteRenderer* r = bindings_[i].sprite) r->color = col;
                if (Graphic* g = bindings_[i].graphic) g->color = col;
                break;
            }
            case ClipProperty::Sprite:
                if (SpriteRenderer* r = bindings_[i].sprite) r->sprite = key->sprite;
                // The graphic may be of another kind, such as one with no picture, and the cast
                // then skips it.
                if (auto* img = dynamic_cast<Image*>(bindings_[i].graphic.get())) img->sprite = key->sprite;
                break;
        }
    }
}

}  // namespace ws
