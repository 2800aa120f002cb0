/*
 * Follows progress reported through AchievementUpdater::Add to the store and to the two popups.
 * Add stores the new total at once. If that step reaches the target, the completion popup appears
 * right away and notificationCount rises; a smaller step goes into dictionaryToQue and is shown by
 * the progress popup, one entry at a time. The popups run on engine time, so the tests advance it
 * with Frames and Seconds and then look at which popup is active.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AchievementWorld.h"
#include "game/achievements/AchivementUnlockNotification.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Text.h"

using namespace ws;

namespace {

// The three pointers are borrowed from the scene opened in SetUp. A test that opens another scene
// has to fetch them again.
struct Updater : ::testing::Test {
    void SetUp() override {
        w.Open("2.CharacterSelection");
        w.OpenList();  // fills the run's key lists, so Add can look achievements up
        u = AchievementUpdater::Instance.get();
        ASSERT_EQ(u, w.updater());
        unlock = u->achivementUnlockNotification;
        update = u->achivementUpdateNotification;
    }
    bool UnlockShown() const { return unlock->gameObject()->activeSelf(); }
    bool UpdateShown() const { return update->gameObject()->activeSelf(); }

    test::AchievementWorld w;
    AchievementUpdater* u = nullptr;
    AchivementUnlockNotification* unlock = nullptr;
    AchivementUnlockNotification* update = nullptr;
};

TEST_F(Updater, CompletingStepShowsTheCompletionOnceAndProgressGrowsOn) {
    w.world.prefs().SetFloat("All Tools", 40);
    u->Add("All Tools", 10);
    EXPECT_EQ(w.world.prefs().GetFloat("All Tools"), 50);
    EXPECT_TRUE(UnlockShown());
    EXPECT_FALSE(UpdateShown());
    EXPECT_EQ(unlock->descriptionText->text(), "All Tools Achievment Is Completed.");
    // The completion is stored separately from the progress, under the key plus "unlock".
    EXPECT_EQ(w.world.prefs().GetInt("All Toolsunlock"), 1);
    EXPECT_EQ(RGF_GlobalConstant::notificationCount, 1);
    // A completing step bypasses the queue, so nothing is left to show as progress.
    EXPECT_TRUE(u->dictionaryToQue.empty());

    // The popup stays for about 2 s; the extra 0.05 s covers the frame in which it closes.
    w.world.Seconds(2.05f);
    EXPECT_FALSE(UnlockShown());

    // Progress goes on growing past the target, 50 to 60, but brings neither popup nor a second
    // count.
    u->Add("All Tools", 10);
    EXPECT_EQ(w.world.prefs().GetFloat("All Tools"), 60);
    // A queued popup would start after 0.1 s, so half a second is long enough to show that none is
    // coming.
    w.world.Seconds(0.5f);
    EXPECT_FALSE(UnlockShown());
    EXPECT_FALSE(UpdateShown());
    EXPECT_EQ(RGF_GlobalConstant::notificationCount, 1);
}

TEST_F(Updater, ThreeAddsInOneFrameShowInArrivalOrderEveryTwoPointOneSeconds) {
    w.world.prefs().SetFloat("Hair Colors", 20);
    u->Add("Hair Colors", 10);
    u->Add("All Hats", 10);
    u->Add("Hair Colors", 10);
    ASSERT_EQ(u->dictionaryToQue.size(), 3u);
    // Entries are keyed by a running number, so the map's own order is the order of arrival.
    EXPECT_EQ(u->dictionaryToQue.begin()->first, 1);
    EXPECT_EQ(u->dictionaryToQue.rbegin()->first, 3);
    EXPECT_TRUE(u->playing);
    EXPECT_FALSE(UpdateShown());  // the first waits 0.1 s

    // The starts are 2.1 s apart: 2 s on screen and a gap of 0.1 s. already is the progress before
    // that step, taken when Add is called. Hair Colors therefore shows 20 and later 30, although
    // the store holds 40 before the first popup appears.
    struct Shown {
        float at;
        const char* name;
        const char* already;
    } const expected[] = {{0.1f, "Hair Colors", "20"}, {2.2f, "All Hats", "0"}, {4.3f, "Hair Colors", "30"}};
    std::vector<float> starts;
    std::vector<std::string> seen;
    bool was = false;
    const double t0 = w.world.engine().timeState().time;
    // 420 frames are 7 s at 60 frames a second, enough for the last popup, which starts at 4.3 s
    // and closes about 2 s later.
    for (int frame = 0; frame < 60 * 7; ++frame) {
        w.world.Frames(1);
        bool now = UpdateShown();
        // Only the change from hidden to shown is recorded, so a popup that stays up for many
        // frames counts once. This relies on the popup being hidden between two entries.
        if (now && !was) {
            starts.push_back(static_cast<float>(w.world.engine().timeState().time - t0));
            seen.push_back(update->descriptionText->text() + " " + update->alreadyPoints->text() + " " +
                           update->addingPoints->text());
        }
        was = now;
    }
    ASSERT_EQ(starts.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // The tolerance is about two frames: 2 / 60 = 0.033 s.
        EXPECT_NEAR(starts[i], expected[i].at, 0.034) << i;
        EXPECT_EQ(seen[i], std::string(expected[i].name) + " " + expected[i].already + " +10") << i;
    }
    EXPECT_FALSE(UpdateShown());
    EXPECT_FALSE(u->playing);
    EXPECT_TRUE(u->dictionaryToQue.empty());
    // The running number is not reset when the queue runs empty.
    EXPECT_EQ(u->count, 3);
}

TEST_F(Updater, CompletionPopupClearsPlayingLikeTheProgressPopup) {
    // 40 + 10 will complete Game Win, while the other two achievements start from nothing and only
    // make progress.
    w.world.prefs().SetFloat("Game Win", 40);
    u->Add("All Glasses", 10);  // a progress popup, playing for 2 s
    w.world.Seconds(0.5f);
    u->Add("Game Win", 10);  // completes: its own popup and timer
    u->Add("All Dresses", 10);  // queued behind the first
    EXPECT_TRUE(UnlockShown());
    w.world.Seconds(1.8f);  // the first progress popup ends, the next follows 0.1 s later
    EXPECT_TRUE(UpdateShown());
    // The name tells the second progress popup from the first. It starts about 2.2 s into the
    // test, and the clock now stands at 2.3 s.
    EXPECT_EQ(update->descriptionText->text(), "All Dresses");
    // This runs to about 4.8 s, past the end of the second progress popup at about 4.2 s.
    w.world.Seconds(2.5f);
    EXPECT_FALSE(UpdateShown());
    EXPECT_FALSE(UnlockShown());
}

// No list has been built in this run (the first salon visit): the first frame's reports find
// their achievements all the same. A name outside the table is only stored.
TEST(UpdaterBeforeAnyList, FindsItsAchievementsFromTheFirstFrame) {
    test::AchievementWorld w;
    w.world.prefs().SetFloat("Share Photos", 40);
    w.Open("3.WorkingScene");
    AchievementUpdater* u = AchievementUpdater::Instance.get();
    ASSERT_NE(u, nullptr);
    // The three calls take different ways: 40 + 10 completes, 0 + 10 is queued, and the unknown
    // name is only added to the store.
    u->Add("Share Photos", 10);
    u->Add("New HairStyles", 10);
    u->Add("No Such Thing", 10);
    EXPECT_EQ(w.world.prefs().GetFloat("Share Photos"), 50);
    EXPECT_EQ(w.world.prefs().GetFloat("No Such Thing"), 10);
    EXPECT_TRUE(u->achivementUnlockNotification->gameObject()->activeSelf());
    EXPECT_EQ(w.world.prefs().GetInt("Share Photosunlock"), 1);
    EXPECT_EQ(RGF_GlobalConstant::notificationCount, 1);
    // Only New HairStyles is queued: the completion went straight to its popup, and the unknown
    // name has nothing to show.
    ASSERT_EQ(u->dictionaryToQue.size(), 1u);
    EXPECT_EQ(u->dictionaryToQue.begin()->second.name, "New HairStyles");
    // Just past the 0.1 s that a queued popup waits before it starts.
    w.world.Seconds(0.15f);
    EXPECT_TRUE(u->achivementUpdateNotification->gameObject()->activeSelf());
    EXPECT_FALSE(w.world.prefs().HasKey("No Such Thingunlock"));
}

TEST(UpdaterRegistration, EachSceneRegistersItsOwnUpdater) {
    test::AchievementWorld w;
    w.Open("1.Mainmenu");
    AchievementUpdater* menu = AchievementUpdater::Instance.get();
    ASSERT_EQ(menu, w.updater());
    w.Open("MiniGame");
    // Checked on its own because the comparison below would also pass if both sides were null.
    EXPECT_NE(AchievementUpdater::Instance.get(), nullptr);
    // Matched against the new scene's updater, since merely differing from menu would not show
    // which one is registered.
    EXPECT_EQ(AchievementUpdater::Instance.get(), w.updater());
}

}  // namespace
