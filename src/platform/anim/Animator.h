#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ws {

class Transform;
class SpriteRenderer;
class Graphic;

// Plays its controller's states on this object and its children. Stepped by the
// AnimatorSystem after Update; a disabled animator is not stepped and holds its pose, and
// picks up where it was when enabled again. Triggers stay set until a transition uses them.
class Animator : public Component {
public:
    ~Animator() override;

    std::shared_ptr<AnimatorController> controller;
    float speed = 1.0f;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    bool IsTriggerSet(std::string_view name) const;
    // Jumps to a state at once (normalized time 0..1 into its clip) and shows its pose.
    void Play(std::string_view state, float normalizedTime = 0);

    // Empty before the first step.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view name) const { return currentStateName() == name; }
    // Time in the current state over its clip's length (grows past 1 as a loop repeats).
    float normalizedTime() const;

    // One step of dt seconds: transitions, then the pose.
    void Tick(float dt);

    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<Animator*>& Enabled();

private:
    struct Binding {
        Ref<Transform> transform;
        Ref<SpriteRenderer> sprite;
        Ref<Graphic> graphic;
    };
    bool Prepare();
    int Parameter(std::string_view name, bool warn) const;
    void Enter(int state, float normalizedTime);
    bool TryTransitions();
    bool Holds(const AnimatorTransition& t) const;
    void Bind();
    void Sample();

    std::shared_ptr<AnimatorController> bound_;  // the controller values_ belong to
    std::vector<char> values_;
    std::vector<Binding> bindings_;
    int state_ = -1;
    float time_ = 0;
};

}  // namespace ws
