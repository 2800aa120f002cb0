/*
 * Drives the achievements list in headless scenes: the table, the rows built from it, the number
 * of achievements waiting to be claimed, and what is stored. A test writes progress to the
 * preferences, opens a scene and then opens the list, which runs one frame before the rows are
 * read. The key lists and notificationCount are static and outlive a scene; each new
 * AchievementWorld clears them as a fresh launch would. An achievement counts as waiting once its
 * progress has reached the target and it is not yet claimed.
 */
#include <gtest/gtest.h>

#include <string>

#include "AchievementWorld.h"
#include "game/achievements/AchievementItem.h"
#include "game/achievements/RGF_GameData.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace ws;

namespace {

constexpr int kGoldFree = 8;  // its row in the table

// Row i belongs to entry i of the table. The rows exist only once the list has been opened, and
// the pointer belongs to that scene's list, so fetch it again after opening another scene.
AchievementItem* Row(test::AchievementWorld& w, int i) {
    return w.list()->achievementsRows[static_cast<size_t>(i)]->GetComponent<AchievementItem>();
}

TEST(AchievementTable, NineKeysTheScreensReportUnderEachCompleteAtFifty) {
    // The order matters as much as the spelling: the tests below pick rows 2, 7 and 8 by number,
    // and the keys are the names progress is stored under.
    const char* wanted[] = {"All Tools",      "Hair Colors",  "All Dresses", "All Hats", "All Glasses",
                            "New HairStyles", "Share Photos", "Game Win",    "GoldFree"};
    auto table = AchievementTable();
    ASSERT_EQ(table.size(), std::size(wanted));
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].Key, wanted[i]);
        EXPECT_EQ(table[i].TargetProgress, 50);
        EXPECT_FALSE(table[i].Name.empty());
        // "is" + Name must not land on another key of the store.
        for (const auto& other : table) EXPECT_NE("is" + table[i].Name, other.Key);
    }
}

TEST(AchievementList, RowsShowProgressTargetBarAndState) {
    // In each case exactly one of reward, claim and claimedMark is true, as the row shows one
    // state at a time. counted is 1 only where claim is true.
    struct Case {
        const char* what;
        float progress;
        bool claimed;
        const char* shown;
        // Progress divided by the target and capped at 1: 30 / 50 = 0.6, while 70 gives a full bar
        // and the text "50".
        float bar;
        bool reward, claim, claimedMark;
        int counted;
    } const cases[] = {
        {"untouched", 0, false, "0", 0, true, false, false, 0},
        {"incomplete", 30, false, "30", 0.6f, true, false, false, 0},
        {"exactly at the target", 50, false, "50", 1, false, true, false, 1},
        {"past the target", 70, false, "50", 1, false, true, false, 1},
        {"claimed", 70, true, "50", 1, false, false, true, 0},
    };
    for (const Case& c : cases) {
        test::AchievementWorld w;
        w.world.prefs().SetFloat("GoldFree", c.progress);
        // Progress is stored under the key, but the claim under "is" plus the displayed name, so
        // "GoldFree" and "isGolden Touch" belong to the same achievement.
        if (c.claimed) w.world.prefs().SetInt("isGolden Touch", 1);
        w.Open("2.CharacterSelection");
        w.OpenList();
        AchievementItem* row = Row(w, kGoldFree);
        EXPECT_EQ(row->curentProgress->text(), c.shown) << c.what;
        EXPECT_EQ(row->target->text(), "50") << c.what;
        EXPECT_FLOAT_EQ(row->progressSlider->fillAmount, c.bar) << c.what;
        EXPECT_EQ(row->rewardImage->activeSelf(), c.reward) << c.what;
        EXPECT_EQ(row->claimBtn->activeSelf(), c.claim) << c.what;
        EXPECT_EQ(row->claimedImage->activeSelf(), c.claimedMark) << c.what;
        // The icon depends on progress alone, so a claimed row keeps the completed one.
        EXPECT_EQ(row->image->sprite, c.progress >= 50 ? w.list()->Achievements[kGoldFree].IconComplete
                                                       : w.list()->Achievements[kGoldFree].IconIncomplete)
            << c.what;
        EXPECT_EQ(RGF_GlobalConstant::notificationCount, c.counted) << c.what;
        EXPECT_EQ(row->name->text(), "Golden Touch");
        EXPECT_EQ(row->rewardText->text(), "300");
    }
}

TEST(AchievementList, RunListsHoldEachAchievementOnceAndEveryListCountsWaitingOnce) {
    test::AchievementWorld w;
    w.world.prefs().SetFloat("Game Win", 60);
    w.Open("2.CharacterSelection");
    // The updater knows the table from its creation, before any list is built.
    EXPECT_EQ(AchievementManager::achivementKeys.size(), 9u);
    // Game Win already stands at 60 of 50, yet it is not counted until a list is opened.
    EXPECT_EQ(RGF_GlobalConstant::notificationCount, 0);

    w.OpenList();
    EXPECT_EQ(AchievementManager::instance.get(), w.list());
    // Opening the list must not append the nine keys a second time to those already there.
    EXPECT_EQ(AchievementManager::achivementKeys.size(), 9u);
    // Keys, names and targets are parallel lists, so one index has to give the same achievement in
    // all three.
    EXPECT_EQ(AchievementManager::achivementKeys[7], "Game Win");
    EXPECT_EQ(AchievementManager::achivementName[7], "Sharp Eyes");
    EXPECT_EQ(AchievementManager::achivementTargetPrograss[7], 50);
    EXPECT_EQ(w.list()->AchivementObjGenrated.size(), 9u);
    EXPECT_EQ(RGF_GlobalConstant::notificationCount, 1);

    w.list()->Close();
    w.world.Frames(1);
    EXPECT_FALSE(w.pieces.listPanel->activeSelf());
    // The same panel opens again: its rows are not built twice and the waiting achievement is not
    // counted twice.
    w.OpenList();
    EXPECT_EQ(AchievementManager::achivementKeys.size(), 9u);
    EXPECT_EQ(RGF_GlobalConstant::notificationCount, 1);
    EXPECT_EQ(w.list()->AchivementObjGenrated.size(), 9u);

    // The next scene's list is another list screen object; the one waiting achievement is
    // still one.
    w.Open("4.VictoryScene");
    w.OpenList();
    EXPECT_EQ(AchievementManager::achivementKeys.size(), 9u);
    EXPECT_EQ(AchievementManager::IndexOfKey("Game Win"), 7);
    EXPECT_EQ(RGF_GlobalConstant::notificationCount, 1);
}

// One achievement completed in the salon, seen in the verdict's list, claimed there: the circle
// reads 1, then 0, and stays 0 in the final scene's list.
TEST(AchievementList, CompletionThenListsThenClaimCountOneWaitingAchievement) {
    test::AchievementWorld w;
    w.world.prefs().SetFloat("All Dresses", 40);
    w.Open("3.WorkingScene");
    // 40 + 10 reaches the target of 50, and the count rises at once, with no list open.
    w.updater()->Add("All Dresses", 10);
    EXPECT_EQ(RGF_GlobalConstant::notificationCount, 1);
    w.Open("4.VictoryScene");
    w.OpenList();
    // The list finds an achievement that Add has already counted, and must not raise the count to
    // 2.
    EXPECT_EQ(RGF_GlobalConstant::notificationCount, 1);
    // Row 2 is "All Dresses", the achievement completed above.
    AchievementItem* row = Row(w, 2);
    ASSERT_TRUE(row->claimBtn->activeInHierarchy());
    w.world.Seconds(0.3f);
    w.Tap(test::AchievementWorld::CentreOf(row->claimBtn));
    ASSERT_TRUE(row->claimedImage->activeSelf());
    EXPECT_EQ(RGF_GlobalConstant::notificationCount, 0);
    w.Open("5.FinalScene");
    w.OpenList();
    // This scene has its own list, which must take the claim from the store and not count the
    // achievement again.
    EXPECT_EQ(RGF_GlobalConstant::notificationCount, 0);
}

TEST(AchievementList, ClaimSlidesTheIconStoresTheClaimAndSurvivesARestart) {
    // The folder is kept in a variable because the second world below has to open the same store.
    std::string dir = test::FreshDir("ach-claim");
    {
        // This world lives in an inner block so that its engine is shut down before the next one
        // starts, as when the app is closed.
        test::AchievementWorld w(dir);
        w.world.prefs().SetFloat("GoldFree", 50);
        w.Open("2.CharacterSelection");
        w.OpenList();
        ASSERT_EQ(RGF_GlobalConstant::notificationCount, 1);
        AchievementItem* row = Row(w, kGoldFree);
        w.Tap(test::AchievementWorld::CentreOf(row->claimBtn));
        EXPECT_FALSE(row->claimBtn->activeSelf());
        EXPECT_TRUE(row->claimedImage->activeSelf());
        // Claiming also hides both parts of the progress bar.
        EXPECT_FALSE(row->FillBAr->activeSelf());
        EXPECT_FALSE(row->BakBar->activeSelf());
        EXPECT_TRUE(row->achevmenticon->children()[1]->gameObject()->activeSelf());
        EXPECT_EQ(RGF_GlobalConstant::notificationCount, 0);
        EXPECT_EQ(w.world.prefs().GetInt("isGolden Touch"), 1);
        // The slide has to be over within a quarter of a second and end exactly at x = 300.
        w.world.Seconds(0.25f);
        EXPECT_FLOAT_EQ(row->achevmenticon->anchoredPosition().x, 300);

        // Rows keep their look while the list lives.
        w.list()->Close();
        w.OpenList();
        EXPECT_FALSE(row->FillBAr->activeSelf());
        EXPECT_FLOAT_EQ(row->achevmenticon->anchoredPosition().x, 300);
        EXPECT_EQ(RGF_GlobalConstant::notificationCount, 0);
    }
    // The constructor clears the static lists and the count, so the claimed state seen below can
    // only come from the files in dir.
    test::AchievementWorld again(dir);
    again.Open("2.CharacterSelection");
    again.OpenList();
    AchievementItem* row = Row(again, kGoldFree);
    EXPECT_TRUE(row->claimedImage->activeSelf());
    EXPECT_FALSE(row->claimBtn->activeSelf());
    EXPECT_EQ(RGF_GlobalConstant::notificationCount, 0);
}

TEST(AchievementList, StoreSurvivesSceneLoadsAndTheFirstOneStays) {
    test::AchievementWorld w;
    w.Open("2.CharacterSelection");
    RGF_GameData* store = RGF_GameData::Instance.get();
    ASSERT_NE(store, nullptr);
    w.Open("1.Mainmenu");
    w.Open("5.FinalScene");
    // Comparing addresses shows that it is the same object, not an equal one created by a later
    // scene.
    EXPECT_EQ(RGF_GameData::Instance.get(), store);
    // Instance alone would not reveal a second store left in a scene, so the objects themselves
    // are counted.
    std::vector<RGF_GameData*> all;
    GameObject::FindObjectsOfType(all);
    EXPECT_EQ(all.size(), 1u);
}

}  // namespace
