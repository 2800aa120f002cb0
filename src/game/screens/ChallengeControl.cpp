#include "game/screens/ChallengeControl.h"

#include <string>

#include "game/achievements/AchievementUpdater.h"
#include "game/flow/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/SoundManagerObj.h"

namespace ws {
namespace {

void MarkFound(Button* spot) {
    if (!spot) return;
    spot->SetInteractable(false);
    const auto& kids = spot->transform()->children();
    if (!kids.empty()) tween::Scale(kids.front(), 1.0f, 0.2f).SetEase(Ease::OutBack);
}

}  // namespace

void ChallengeControl::Start() {
    FVal = 0;
    FinalCount = 0;
    found_ = {};
}

void ChallengeControl::BtnClick(int i) {
    // Both pictures' buttons go dead on the first tap; the flag also keeps a second call from
    // counting the same spot.
    if (i < 0 || i >= kSpots || found_[static_cast<size_t>(i)]) return;
    found_[static_cast<size_t>(i)] = true;
    MarkFound(All_TargetBtns[static_cast<size_t>(i)]);
    MarkFound(All_ChallBtms[static_cast<size_t>(i)]);

    FinalCount += 1;
    FVal += kStep;
    // The sixth spot fills the bar right up (0.996 would leave a sliver).
    if (fillImage) tween::FillAmount(fillImage, Won() ? 1.0f : FVal, 0.2f);
    if (BarText) BarText->SetText(std::to_string(FinalCount) + " / 6");
    if (auto* sm = SoundManagerObj::instance.get()) sm->Play_CompEffect(SoundManagerObj::RandomClip(sm->AnimSounds));
    if (Won()) Invoke(&ChallengeControl::Comp_Check, kResultDelay);
}

void ChallengeControl::Comp_Check() {
    if (PopText) PopText->SetText("Congratulations !");
    if (CongPanel) {
        CongPanel->SetActive(true);
        tween::Scale(CongPanel->transform(), 1.1f, 0.25f);
    }
    if (auto* u = AchievementUpdater::Instance.get()) u->Add(keys::kGameWin, 10);
}

}  // namespace ws
