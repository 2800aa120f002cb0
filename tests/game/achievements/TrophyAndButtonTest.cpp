/*
 * Exercises the trophy panel and the achievements button inside scenes put together by the
 * achievement test world. The panel tests store a trophy count in the preferences, open the scene
 * and then the panel, let the pop run, and read back positions, fills and visibility. The button
 * tests cover the scale the button gets in each scene, the circle that mirrors the waiting
 * notification count, and what repeated taps on the golden trophy bring. Stored values go in
 * before the scene opens, because the panel works from them.
 */
#include <gtest/gtest.h>

#include <string>

#include "AchievementWorld.h"
#include "game/achievements/AchieveBtn.h"
#include "game/achievements/AchieveObj.h"
#include "game/achievements/AchivementButton.h"
#include "game/achievements/AchivementUnlockNotification.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace ws;

namespace {

// Only an exact hit counts as full: Golden 10 slides to the middle with its shine, while Golden 11
// keeps the bar, filled to 1. Below the top the fill is a fraction of the goal, so Bronze 3 of 5
// gives 0.6 and Crystal 4 of 5 gives 0.8.
TEST(TrophyPanel, FillsBarsOrSlidesFullTrophiesWithTheirShine) {
    struct Case {
        const char* key;
        int value;
        bool full;  // slid to the middle with its shine, no bar
        float fill;
    } const cases[] = {
        {"Bronze", 5, true, 0},   {"Bronze", 3, false, 0.6f}, {"Bronze", 0, false, 0},
        {"Golden", 10, true, 0},  {"Golden", 11, false, 1},   {"Crystal", 4, false, 0.8f},
    };
    for (const Case& c : cases) {
        // A fresh world for each case keeps one trophy's stored count from showing up in the next.
        test::AchievementWorld w;
        w.world.prefs().SetInt(c.key, c.value);
        w.Open("4.VictoryScene");
        AchieveObj* panel = w.pieces.trophyPanel->GetComponent<AchieveObj>();
        panel->OpenClick();
        // Long enough for the opening pop to end, so the scale read further down is the settled
        // 1.1 and not a value on the way.
        w.world.Seconds(0.4f);
        std::string k = c.key;
        RectTransform* trophy = k == "Golden" ? panel->GoldenTrophy : k == "Bronze" ? panel->BronzeTrophy : panel->CrystalTrophy;
        RectTransform* shine = k == "Golden" ? panel->GoldenShine : k == "Bronze" ? panel->BronzeShine : panel->CrystalShine;
        GameObject* bar = k == "Golden" ? panel->GoldenBar : k == "Bronze" ? panel->BronzeBar : panel->CrystalBar;
        Image* fill = k == "Golden" ? panel->GoldenFill : k == "Bronze" ? panel->BronzeFill : panel->CrystalFill;
        const std::string what = k + " " + std::to_string(c.value);
        EXPECT_EQ(shine->gameObject()->activeSelf(), c.full) << what;
        EXPECT_EQ(bar->activeSelf(), !c.full) << what;
        if (c.full) {
            EXPECT_FLOAT_EQ(trophy->anchoredPosition().x, 15) << what;
            EXPECT_FLOAT_EQ(shine->anchoredPosition().x, 26) << what;
        } else {
            EXPECT_NEAR(fill->fillAmount, c.fill, 1e-5) << what;
            // A trophy that is not full stays at its place beside the bar, x -290, instead of
            // sliding to 15.
            EXPECT_FLOAT_EQ(trophy->anchoredPosition().x, -290) << what;
        }
        EXPECT_NEAR(panel->transform()->localScale().x, 1.1f, 1e-5) << what;
        // No time passes after the close, so hiding the panel and setting its scale back to 1 must
        // both happen within the call itself.
        panel->CrossClick();
        EXPECT_FALSE(w.pieces.trophyPanel->activeSelf());
        EXPECT_EQ(panel->transform()->localScale(), Vec3(1, 1, 1));
    }
}

TEST(TrophyPanel, ClosingDuringThePopLeavesItAtRest) {
    test::AchievementWorld w;
    w.Open("5.FinalScene");
    AchieveObj* panel = w.pieces.trophyPanel->GetComponent<AchieveObj>();
    panel->OpenClick();
    // Three frames leave the pop unfinished. The wait after the close gives a tween that was left
    // running the time to spoil the scale, which would show as something other than 1.
    w.world.Frames(3);
    panel->CrossClick();
    w.world.Seconds(0.3f);
    EXPECT_EQ(panel->transform()->localScale(), Vec3(1, 1, 1));
}

// Outside its three scenes the button is scaled to 0 and not removed, so both the scale and a real
// tap are checked: the tap must reach nothing there.
TEST(AchievementsButton, ShownOnlyInTheThreeScenes) {
    struct Case {
        const char* scene;
        float scale;
    } const cases[] = {{"2.CharacterSelection", 1}, {"4.VictoryScene", 1}, {"5.FinalScene", 1},
                       {"1.Mainmenu", 0},           {"MiniGame", 0},       {"3.WorkingScene", 0}};
    for (const Case& c : cases) {
        test::AchievementWorld w;
        int clicks = 0;
        // Outside the three scenes the pieces make no button; one is put there as a scene could.
        w.world.Open(c.scene, [&] {
            RectTransform* canvas = flowbuild::MakeCanvas();
            w.pieces = AddAchievementPieces(canvas, c.scene);
            if (!w.pieces.button) {
                w.pieces.button = flowbuild::UiObject("AchievementsBtn", canvas, {400, 820}, {170, 170})->gameObject();
                flowbuild::UiButton("Btn", w.pieces.button->transform(), "art/achievements/btn_achievements.png", {0, 0}, {170, 170});
                // The updater is handed the added button, since it is the one that sets the scale
                // being tested.
                w.pieces.updater->GetComponent<AchieveBtn>()->AchBtn = w.pieces.button;
            }
            w.pieces.button->GetComponentInChildren<Button>(true)->Bind("Test.AchClick", [&clicks] { ++clicks; });
        });
        w.world.Frames(1);
        EXPECT_EQ(w.pieces.button->transform()->localScale(), Vec3(c.scale, c.scale, c.scale)) << c.scene;
        // The button sits at (400, 820) from the middle of a 1080 x 1920 canvas, so its centre is
        // at (940, 1780).
        w.Tap({400 + 540, 820 + 960});
        EXPECT_EQ(clicks, c.scale > 0 ? 1 : 0) << c.scene;
    }
}

TEST(AchievementsButton, CountCircleFollowsTheWaitingCount) {
    test::AchievementWorld w;
    RGF_GlobalConstant::notificationCount = 2;
    w.Open("2.CharacterSelection");
    auto* ab = w.pieces.button->GetComponent<AchivementButton>();
    w.world.Frames(1);
    EXPECT_TRUE(ab->notificationCircle->activeSelf());
    EXPECT_EQ(ab->notificationCircleText->text(), "2");
    // Changed while the scene is open: the circle has to follow the count on the next frame, not
    // just when the scene starts.
    RGF_GlobalConstant::notificationCount = 0;
    w.world.Frames(1);
    EXPECT_FALSE(ab->notificationCircle->activeSelf());
}

TEST(AchievementsButton, GoldenTrophyLevelsUpGoldFree) {
    test::AchievementWorld w;
    w.Open("2.CharacterSelection");
    w.OpenList();
    AchieveObj* panel = w.pieces.trophyPanel->GetComponent<AchieveObj>();
    panel->OpenClick();
    w.world.Seconds(0.4f);
    // Five taps end with GoldFree at 50 and a single unlock notification waiting, not one for each
    // tap.
    for (int i = 0; i < 5; ++i) w.Tap(test::AchievementWorld::CentreOf(panel->GoldenTrophy->gameObject()));
    EXPECT_EQ(w.world.prefs().GetFloat("GoldFree"), 50);
    EXPECT_TRUE(w.updater()->achivementUnlockNotification->gameObject()->activeSelf());
    EXPECT_EQ(RGF_GlobalConstant::notificationCount, 1);
}

}  // namespace
