#include "game/achievements/AchivementUnlockNotification.h"

#include "game/achievements/AchievementUpdater.h"
#include "platform/core/GameObject.h"

namespace ws {

void AchivementUnlockNotification::OnEnable() { StartCoroutine(DeActiveObject()); }

Task AchivementUnlockNotification::DeActiveObject() {
    co_await WaitSeconds(kShowSeconds);
    // The completion popup never set `playing`, but clears it all the same.
    if (auto* u = AchievementUpdater::Instance.get()) {
        u->playing = false;
        u->StartShowNotification();
    }
    gameObject()->SetActive(false);
}

}  // namespace ws
