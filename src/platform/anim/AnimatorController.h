#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace ws {

enum class ParameterType { Trigger, Bool };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Trigger;
    bool defaultBool = false;
};

enum class ConditionKind { Trigger, IfTrue, IfFalse };

struct AnimatorCondition {
    std::string parameter;
    ConditionKind kind = ConditionKind::Trigger;
};

// From a state (or from any state, from = -1) to another. Taken when every condition holds and,
// with an exit time, once the state's normalized time has reached it. Triggers it tests are
// consumed when it is taken. A transition without conditions always waits for its exit time.
struct AnimatorTransition {
    int from = -1;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    bool canTransitionToSelf = false;  // any-state transitions only

    AnimatorTransition& When(std::string parameter, ConditionKind kind = ConditionKind::Trigger) {
        conditions.push_back({std::move(parameter), kind});
        return *this;
    }
    AnimatorTransition& ExitTime(float normalized) {
        hasExitTime = true;
        exitTime = normalized;
        return *this;
    }
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1.0f;
};

// States, parameters and transitions, shared by every animator that uses them.
class AnimatorController {
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorTransition> transitions;  // checked in order; any-state ones first
    int defaultState = 0;

    int AddState(std::string name, std::shared_ptr<AnimationClip> clip, float speed = 1.0f);
    AnimatorController& AddTrigger(std::string name);
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    // `from` empty: from any state. Unknown state names give a transition that never fires.
    AnimatorTransition& AddTransition(std::string_view from, std::string_view to);

    int StateIndex(std::string_view name) const;
    int ParameterIndex(std::string_view name) const;
};

}  // namespace ws
