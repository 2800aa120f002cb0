#pragma once
#include "platform/core/Behaviour.h"

namespace ws {

class GameObject;

// The character selection. A pick goes through the loading screen to the tutorial (first
// visit) or the salon.
class SelectionObj : public Behaviour {
public:
    GameObject* AchPanel = nullptr;
    int counter = -1;  // the carousel's set on screen

    void Start() override;
    void CharClick(int i);
    void MiniGameClick();
    void AchClick();
};

}  // namespace ws
