/*
 * Adds reported progress to the store and turns it into popups. Add saves the new total first,
 * then raises the completion popup or queues a progress entry. StartShowNotification launches a
 * coroutine that waits briefly, takes the oldest entry and shows it. `playing` blocks a second
 * coroutine until the popup's own timer clears it and calls StartShowNotification again, which
 * carries the chain on until the queue is empty.
 */
#include "game/achievements/AchievementUpdater.h"

#include "game/achievements/AchievementManager.h"
#include "game/achievements/AchivementUnlockNotification.h"
#include "game/achievements/PlainNumber.h"
#include "game/achievements/RGF_GameData.h"
#include "game/achievements/RGF_GlobalConstant.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace ws {

Ref<AchievementUpdater> AchievementUpdater::Instance;

void AchievementUpdater::Awake() {
    if (!Instance) Instance = this;
    // The table is fixed: progress reported in the first frame already finds its achievement.
    AchievementManager::Know(Achievements);
}

void AchievementUpdater::Add(const std::string& name, float progress) {
    // The value before this step, kept for the progress popup: a stored 20 plus a step of 10 saves
    // 30 and shows "20" and "+10".
    data = RGF_GameData::GetAchievementProgressData(name);
    const float total = data + progress;
    RGF_GameData::SetAchievementProgressData(name, total);

    Log::Info("1");
    const int index = AchievementManager::IndexOfKey(name);
    Log::Info("2");
    // A name outside the table: the progress is kept, no popup.
    if (index < 0 || static_cast<size_t>(index) >= AchievementManager::achivementTargetPrograss.size()) return;

    if (total >= AchievementManager::achivementTargetPrograss[static_cast<size_t>(index)]) {
        // The stored flag makes completion a single event. With a target of 50 and steps of 10
        // from zero, the fifth step sets it; the sixth still saves its progress but returns here
        // without a popup.
        if (RGF_GameData::GetAchievemenIsUnlock(name)) return;
        RGF_GameData::SetAchievemenIsUnlock(name, true);
        if (auto* popup = achivementUnlockNotification) {
            popup->gameObject()->SetActive(true);
            if (popup->descriptionText) popup->descriptionText->SetText(name + " Achievment Is Completed.");
        }
        RGF_GlobalConstant::CountWaiting(name);
        return;
    }

    Log::Info("3");
    // The number only grows, so the first entry of the ordered map is the one that has waited
    // longest.
    ++count;
    dictionaryToQue[count] = Queued{name, progress, data};
    Log::Info("4");
    Log::Info("dictionaryToQue: " + std::to_string(dictionaryToQue.size()));
    StartShowNotification();
}

void AchievementUpdater::StartShowNotification() {
    if (dictionaryToQue.empty() || playing) return;
    playing = true;
    StartCoroutine(callingNotification());
}

Task AchievementUpdater::callingNotification() {
    co_await WaitSeconds(kQueueDelaySeconds);
    if (dictionaryToQue.empty()) {
        playing = false;
        co_return;
    }
    auto first = dictionaryToQue.begin();
    // Copied, because CallToUpdateNotification erases the map entry before it uses the name.
    Queued q = first->second;
    CallToUpdateNotification(q.name, q.progress, q.preValue, first->first);
}

void AchievementUpdater::CallToUpdateNotification(const std::string& name, float progress, float preValue,
                                                  int key) {
    dictionaryToQue.erase(key);
    auto* popup = achivementUpdateNotification;
    if (!popup) {
        // Without its popup nothing would ever clear `playing`; move on to the next one.
        playing = false;
        StartShowNotification();
        return;
    }
    popup->gameObject()->SetActive(true);
    if (popup->descriptionText) popup->descriptionText->SetText(name);
    if (popup->alreadyPoints) popup->alreadyPoints->SetText(PlainNumber(preValue));
    if (popup->addingPoints) {
        std::string adding = "+";  // built in two steps: GCC 12 warns falsely on "+" + string
        adding += PlainNumber(progress);
        popup->addingPoints->SetText(adding);
    }
}

}  // namespace ws
