/*
 * Shows the stored trophy counters each time the panel is enabled. OpenClick only activates the
 * object; OnEnable then starts the pop and tweens each row from its counter, and CrossClick ends
 * the pop and hides the panel.
 */
#include "game/achievements/AchieveObj.h"

#include <algorithm>

#include "game/flow/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace ws {

namespace {

struct TrophyRow {
    const keys::IntKey& counter;
    int full;
    RectTransform* trophy;
    Image* fill;
    GameObject* bar;
    RectTransform* shine;
};

void ShowTrophy(const TrophyRow& t) {
    const int value = t.counter.Get();
    // Only the exact value takes this branch: Golden at 10 slides the trophy, while Golden at 12
    // clamps 12 / 10 to a full bar.
    if (value == t.full) {
        if (t.bar) t.bar->SetActive(false);
        if (t.trophy) tween::AnchorPosX(t.trophy, AchieveObj::kFullTrophyX, AchieveObj::kFillSeconds);
        if (t.shine) {
            tween::AnchorPosX(t.shine, AchieveObj::kFullShineX, AchieveObj::kFillSeconds);
            t.shine->gameObject()->SetActive(true);
        }
    } else if (t.fill) {
        // Past the full value (only "Golden" can get there) the bar is simply full.
        const float amount = std::clamp(static_cast<float>(value) / static_cast<float>(t.full), 0.0f, 1.0f);
        // A Bronze count of 3 out of 5 fills the bar to 0.6.
        tween::FillAmount(t.fill, amount, AchieveObj::kFillSeconds);
    }
}

}  // namespace

void AchieveObj::OnEnable() {
    pop_ = tween::Scale(transform(), kPopScale, kPopSeconds);
    const TrophyRow rows[] = {
        {keys::Golden, 10, GoldenTrophy, GoldenFill, GoldenBar, GoldenShine},
        {keys::Bronze, 5, BronzeTrophy, BronzeFill, BronzeBar, BronzeShine},
        {keys::Crystal, 5, CrystalTrophy, CrystalFill, CrystalBar, CrystalShine},
    };
    for (const TrophyRow& r : rows) ShowTrophy(r);
}

void AchieveObj::OpenClick() { gameObject()->SetActive(true); }

void AchieveObj::CrossClick() {
    // A pop still running would undo the reset.
    pop_.Kill();
    gameObject()->SetActive(false);
    // Back to normal size, so that the next OnEnable pops from 1 and not from the scale this one
    // reached.
    transform()->SetLocalScale({1, 1, 1});
}

}  // namespace ws
