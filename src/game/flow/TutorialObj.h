#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace ws {

class Button;
class GameObject;
class RectTransform;
class Transform;

// The first-visit tutorial: points at the dryer, praises the tap, then opens the real salon.
class TutorialObj : public Behaviour {
public:
    GameObject* Indi = nullptr;    // first pointer, at the dryer
    GameObject* Indi2 = nullptr;   // second pointer, shown after the tap
    Button* Dryer = nullptr;
    Transform* TuiTax = nullptr;   // instruction text
    Transform* WeldoneTex = nullptr;  // praise text, laid out at scale 0
    // The instruction as a picture for those who cannot read yet: a hand tapping the dryer icon,
    // its tap a loop between its rest place and `TuiHandTap`.
    RectTransform* TuiHand = nullptr;
    Vec2 TuiHandTap;

    void Start() override;
    void ToolClick();  // bound to the dryer button
    void NextScene();

    static constexpr float kPraiseDelay = 4.2f;
    static constexpr float kNextSceneDelay = 6.5f;
    static constexpr float kHandTapSeconds = 0.45f;
};

}  // namespace ws
