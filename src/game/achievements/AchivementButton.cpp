/*
 * Mirrors the run-wide waiting count on the button's circle by polling it each frame, so
 * completing or claiming an achievement need not notify the button.
 */
#include "game/achievements/AchivementButton.h"

#include <string>

#include "game/achievements/AchievementUpdater.h"
#include "game/achievements/RGF_GlobalConstant.h"
#include "game/flow/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace ws {

void AchivementButton::Start() {
    if (notificationCircle) notificationCircle->SetActive(RGF_GlobalConstant::notificationCount != 0);
}

void AchivementButton::Update() {
    const int n = RGF_GlobalConstant::notificationCount;
    if (notificationCircleText) notificationCircleText->SetText(std::to_string(n));
    // SetActive is called only when the count moves to or from 0.
    if (notificationCircle && notificationCircle->activeSelf() != (n != 0)) notificationCircle->SetActive(n != 0);
}

void AchivementButton::LevelUp() {
    // Without a registered updater the step is dropped.
    if (auto* u = AchievementUpdater::Instance.get()) u->Add(keys::kGoldFree, 10);
}

}  // namespace ws
