#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Task.h"

namespace ws {

class Text;

// A popup of the updater (completion or progress). Each time it is shown it stays 2 s, then
// lets the updater show the next queued one and hides itself.
class AchivementUnlockNotification : public Behaviour {
public:
    Text* descriptionText = nullptr;
    Text* alreadyPoints = nullptr;
    Text* addingPoints = nullptr;

    void OnEnable() override;
    Task DeActiveObject();

    static constexpr float kShowSeconds = 2.0f;
};

}  // namespace ws
