#pragma once
#include "platform/core/Behaviour.h"

namespace ws {

class GameObject;
class Text;

// The achievements button's count circle: the number of completed achievements waiting to be
// claimed, hidden at 0.
class AchivementButton : public Behaviour {
public:
    GameObject* notificationCircle = nullptr;
    Text* notificationCircleText = nullptr;

    void Start() override;
    void Update() override;
    // Adds a "GoldFree" step (bound to the golden trophy of the trophy panel).
    void LevelUp();
};

}  // namespace ws
