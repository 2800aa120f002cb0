#include "game/achievements/AchievementItem.h"

#include <algorithm>
#include <charconv>

#include "game/achievements/RGF_GameData.h"
#include "game/achievements/RGF_GlobalConstant.h"
#include "game/flow/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ws {

void AchievementItem::Start() { SetProgressBar(); }

void AchievementItem::SetProgressBar() {
    currentp = RGF_GameData::GetAchievementProgressData(key);
    if (!progressSlider) return;
    // A target of 0 or less is met by any progress: a full bar rather than a division by zero.
    float fill = targetP > 0 ? currentp / targetP : 1.0f;
    progressSlider->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

void AchievementItem::ClaimBtn() {
    // The points are shown, never granted; the read only checks the text is a number.
    if (rewardText) {
        int points = 0;
        const std::string& t = rewardText->text();
        std::from_chars(t.data(), t.data() + t.size(), points);
    }
    if (claimBtn) claimBtn->SetActive(false);
    if (claimedImage) claimedImage->SetActive(true);
    if (achevmenticon) {
        tween::AnchorPosX(achevmenticon, kClaimedIconX, kClaimSlideSeconds);
        const auto& kids = achevmenticon->children();
        if (kids.size() > 1) kids[1]->gameObject()->SetActive(true);
    }
    if (FillBAr) FillBAr->SetActive(false);
    if (BakBar) BakBar->SetActive(false);
    RGF_GlobalConstant::Claimed(key);
    if (name) RGF_GameData::SetAchievemenClaim(keys::AchievementKey(name->text(), keys::AchievementPart::Claimed), true);
}

}  // namespace ws
