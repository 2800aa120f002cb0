#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace ws {

class Graphic;

// A touchable control. Listeners bound by the scene data carry the name of the operation they
// call ("MainObj.PlayClick", with its argument), as a scene editor shows them; listeners added at
// run time can be removed without touching the bound ones.
class Button : public Behaviour {
public:
    struct Listener {
        std::string operation;  // "Class.Operation"; empty for run-time listeners
        int argument = 0;
        bool hasArgument = false;
        std::function<void()> call;
    };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    Graphic* targetGraphic = nullptr;  // darkened while pressed (else its own graphic); the object scales to 0.92

    void Bind(std::string operation, std::function<void()> call);
    void Bind(std::string operation, int argument, std::function<void()> call);
    void AddListener(std::function<void()> call);
    void RemoveAllListeners();  // run-time ones only
    const std::vector<Listener>& boundListeners() const { return bound_; }

    // Runs every listener (the event system calls it on a release inside after a press).
    void Click();
    // Press feedback, driven by the event system.
    void SetPressed(bool pressed);
    bool pressed() const { return pressed_; }
    void OnDisable() override;

    static constexpr float kPressedScale = 0.92f;
    static constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1.0f};

private:
    bool interactable_ = true;
    bool pressed_ = false;
    Vec3 restScale_{1, 1, 1};
    std::vector<Listener> bound_;
    std::vector<std::function<void()>> runtime_;
};

}  // namespace ws
