#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/achievements/Achievement.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace ws {

class AchivementUnlockNotification;

// Game screens report achievement progress through Add(name, progress) on the registered
// updater (every caller passes 10). A completing step raises the completion popup once; other
// steps queue a progress popup, shown one at a time in arrival order.
class AchievementUpdater : public Behaviour {
public:
    struct Queued {
        std::string name;
        float progress = 0;
        float preValue = 0;
    };

    static Ref<AchievementUpdater> Instance;

    // The achievement records (scene data; icons not needed), known to lookups from creation.
    std::vector<Achievement> Achievements;
    AchivementUnlockNotification* achivementUnlockNotification = nullptr;  // completion popup
    AchivementUnlockNotification* achivementUpdateNotification = nullptr;  // progress popup
    std::map<int, Queued> dictionaryToQue;  // keyed by arrival number
    bool playing = false;
    int count = 0;
    float data = 0;

    void Awake() override;
    void Add(const std::string& name, float progress);
    void StartShowNotification();
    Task callingNotification();
    void CallToUpdateNotification(const std::string& name, float progress, float preValue, int key);

    static constexpr float kQueueDelaySeconds = 0.1f;
};

}  // namespace ws
