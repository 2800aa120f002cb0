/*
 * Checks the character selection screen: how its carousel steps through the sets, and which stored
 * values open a lock or show a badge. Tests that depend on stored values write them first and then
 * open the screen, opening it again after a change. One world lasts for a whole test, so earlier
 * values stay in the store across those openings.
 */
#include <gtest/gtest.h>

#include "FlowWorld.h"
#include "game/flow/Keys.h"
#include "game/screens/SelectionObj.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"

using namespace ws;

namespace {

class Selection : public ::testing::Test {
protected:
    void SetUp() override { flow.RegisterFlowScenes(); }
    SelectionObj* Open() { return flow.OpenSelection(); }
    // The overlay is up and its button takes no taps (its set need not be on screen).
    static bool Locked(SelectionObj* sel, const std::string& lock) {
        // Null entries in AllChar are passed over. The button sits on the overlay's parent, and
        // the two must be opposites: overlay shown, button off.
        for (GameObject* go : sel->AllChar) {
            if (!go || go->name() != lock) continue;
            auto* button = go->transform()->parent()->gameObject()->GetComponent<Button>();
            EXPECT_EQ(go->activeSelf(), !button->interactable()) << lock;
            return go->activeSelf();
        }
        // A misspelt name has to fail here, since the false returned below would otherwise read as
        // an open lock.
        ADD_FAILURE() << "no lock " << lock;
        return false;
    }
    test::FlowWorld flow;
};

TEST_F(Selection, TheCarouselShowsOneSetAndWrapsAtBothEnds) {
    SelectionObj* sel = Open();
    ASSERT_NE(sel, nullptr);
    // Goes through all the sets, not just the shown one, so a neighbour left active or an icon
    // left half faded is caught. The positions checked afterwards are where the shown set must
    // come to rest.
    auto shows = [&](int set) {
        for (int k = 0; k < SelectionObj::kSets; ++k) {
            const bool on = k == set;
            EXPECT_EQ(sel->Right_Sets[k]->gameObject()->activeSelf(), on) << "right group " << k;
            EXPECT_EQ(sel->Left_Sets[k]->gameObject()->activeSelf(), on) << "left group " << k;
            EXPECT_NEAR(sel->All_RIcons[k]->color.a, on ? 0.85f : 0.0f, 1e-3) << "right icon " << k;
            EXPECT_NEAR(sel->All_LIcons[k]->color.a, on ? 0.85f : 0.0f, 1e-3) << "left icon " << k;
        }
        EXPECT_NEAR(sel->Right_Sets[set]->anchoredPosition().y, -297, 1e-3);
        EXPECT_NEAR(sel->Left_Sets[set]->anchoredPosition().y, 454, 1e-3);
        EXPECT_NEAR(sel->Left_Sets[set]->anchoredPosition().x, 0, 1e-3);
    };
    EXPECT_EQ(sel->counter, 0);
    shows(0);
    struct Case {
        const char* arrow;
        int to;
    } steps[] = {{"SelectionObj.LeftBtn", 5}, {"SelectionObj.RightBtn", 0}, {"SelectionObj.RightBtn", 1},
                 {"SelectionObj.LeftBtn", 0}};
    // Each row starts where the last one ended: left from 0 wraps to 5, right from 5 wraps back to
    // 0, then one step out and one back.
    for (const Case& c : steps) {
        ASSERT_TRUE(flow.Tap(c.arrow));
        EXPECT_FALSE(sel->ArrowsBtn[0]->interactable()) << "no second step while one runs";
        // If this tap counted, the first row would go from 0 past 5 and end at 4.
        ASSERT_TRUE(flow.Tap(c.arrow));  // ignored
        flow.world.Seconds(0.7f);
        EXPECT_EQ(sel->counter, c.to) << c.arrow;
        shows(c.to);
        EXPECT_TRUE(sel->ArrowsBtn[1]->interactable());
    }
}

TEST_F(Selection, LocksOpenByWatchedVideosOrAchievementMarks) {
    struct Case {
        const char* what;
        void (*seed)();
        const char* lock;
        bool locked;
    } cases[] = {
        {"nothing earned", [] {}, "PandaLock", true},
        {"videos below the need", [] { Prefs::SetInt("SquirrelLockV", 1); }, "SquirrelLock", true},
        {"videos at the need", [] { Prefs::SetInt("SquirrelLockV", 2); }, "SquirrelLock", false},
        {"videos above the need", [] { Prefs::SetInt("UnicornLockV", 4); }, "UnicornLock", false},
        {"Game Win at 40", [] { Prefs::SetFloat(keys::kGameWin, 40); }, "LlamaLock", true},
        {"Game Win at 50", [] { Prefs::SetFloat(keys::kGameWin, 50); }, "LlamaLock", false},
        {"All Tools at 60", [] { Prefs::SetFloat(keys::kAllTools, 60); }, "PandaLock", false},
        {"Share Photos at 50", [] { Prefs::SetFloat(keys::kSharePhotos, 50); }, "HipoLock", false},
    };
    // Seeds pile up from row to row, so the order matters: the Panda row with nothing earned has
    // to come before the one that sets All Tools to 60.
    for (const Case& c : cases) {
        c.seed();
        SelectionObj* sel = Open();
        ASSERT_NE(sel, nullptr);
        EXPECT_EQ(Locked(sel, c.lock), c.locked) << c.what;
    }
}

TEST_F(Selection, AnAchievementCharacterAlsoOpensByFiveVideosWithoutItsBadge) {
    Prefs::SetInt("PandaLockV", 4);
    SelectionObj* sel = Open();
    ASSERT_NE(sel, nullptr);
    EXPECT_TRUE(Locked(sel, "PandaLock")) << "one video short";
    Prefs::SetInt("PandaLockV", 5);
    // Opened again so that the raised count is met by a newly built screen.
    sel = Open();
    EXPECT_FALSE(Locked(sel, "PandaLock"));
    EXPECT_FALSE(sel->All_LIcons[4]->transform()->GetChild(2)->gameObject()->activeSelf()) << "the badge is the mark's";
    // The mark stays 0 although the lock is open. It belongs to the achievement route, as Hiipp
    // turning 1 in the next test shows.
    EXPECT_EQ(keys::Pandaa.Get(), 0);
}

TEST_F(Selection, AnEarnedCharactersBadgeShowsOnceAndGoesWhenItsSetArrives) {
    Prefs::SetFloat(keys::kSharePhotos, 50);
    SelectionObj* sel = Open();
    ASSERT_NE(sel, nullptr);
    GameObject* badge = sel->All_LIcons[5]->transform()->GetChild(2)->gameObject();
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(keys::Hiipp.Get(), 1);
    // One step left from set 0 wraps to set 5, whose icon carries this badge.
    ASSERT_TRUE(flow.Tap("SelectionObj.LeftBtn"));
    flow.world.Seconds(0.7f);
    EXPECT_FALSE(badge->activeSelf()) << "arriving at set 5 retires it";

    // Share Photos still stands at 50 on this second visit, so the lock stays open while the
    // badge, already shown once, does not return.
    sel = Open();
    EXPECT_FALSE(sel->All_LIcons[5]->transform()->GetChild(2)->gameObject()->activeSelf()) << "the next visit";
    EXPECT_FALSE(Locked(sel, "HipoLock"));
}

}  // namespace
