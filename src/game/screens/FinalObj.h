#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace ws {

class GameObject;
class RectTransform;

// The final photo screen. Takes the styled character out of "CharParent" into its swaying frame.
class FinalObj : public Behaviour {
public:
    static Ref<FinalObj> instance;  // registered when created

    RectTransform* CharObj = nullptr;  // the swaying area that holds the character
    GameObject* AchPanel = nullptr;
    GameObject* AdsObj = nullptr;      // interstitial caller, activated on leaving
    Ref<GameObject> charPaa;           // the character taken from "CharParent"

    void Awake() override;
    void Start() override;

    void GoClick();      // to "2.CharacterSelection"
    void ReplayClick();  // back into "3.WorkingScene" with the same character
    void AchClick();

    static constexpr float kCharScale = 42.768883f;

private:
    void Leave(const char* scene);
};

}  // namespace ws
