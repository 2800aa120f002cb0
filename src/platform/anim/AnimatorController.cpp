/*
 * Builds a controller's lists of states, parameters and transitions, and looks names up by linear
 * search, giving an index or -1. A transition stores state indices resolved when it is added, so
 * both of its states have to be added first.
 */
#include "platform/anim/AnimatorController.h"

namespace ws {

int AnimatorController::AddState(std::string name, std::shared_ptr<AnimationClip> clip, float speed) {
    states.push_back({std::move(name), std::move(clip), speed});
    return static_cast<int>(states.size()) - 1;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    parameters.push_back({std::move(name), ParameterType::Trigger, false});
    return *this;
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    parameters.push_back({std::move(name), ParameterType::Bool, defaultValue});
    return *this;
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
    AnimatorTransition t;
    t.from = from.empty() ? -1 : StateIndex(from);
    t.to = StateIndex(to);
    // An unknown source leaves from at -1, which also means any state; clearing the target too
    // keeps a misspelt name from becoming an any-state transition.
    if (!from.empty() && t.from < 0) t.to = -1;
    transitions.push_back(t);
    // Points into the vector: another AddTransition may move it.
    return transitions.back();
}

int AnimatorController::StateIndex(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::ParameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace ws
