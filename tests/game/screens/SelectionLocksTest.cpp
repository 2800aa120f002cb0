/*
 * Plays the character locks on the real selection scene, where a tap goes through the carousel,
 * the lock panel and the rewarded video request. The scripted video answers at once, so the effect
 * of a video can be checked right after the tap that asks for it. Locks open in two ways here: by
 * counted videos, kept in preferences under the lock's name plus "V", or by progress keys that are
 * read when the scene opens. The second way also sets a badge on the character's carousel icon,
 * which lasts until the carousel arrives at that set.
 */
#include <gtest/gtest.h>

#include "../flow/FlowWorld.h"
#include "game/flow/Keys.h"
#include "game/screens/SelectionObj.h"
#include "game/screens/VideoLockHandle.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ads/RewardedVideoRequest.h"

using namespace ws;

namespace {

// The real selection scene, played by taps, with the rewarded video answered by a double.
class SelectionLocks : public ::testing::Test {
protected:
    SelectionLocks() { RewardedVideoRequest::SetCurrent(&video); }
    // Runs before the members are destroyed, so the static pointer is cleared while the double
    // still exists.
    ~SelectionLocks() override { RewardedVideoRequest::SetCurrent(nullptr); }
    void SetUp() override { flow.RegisterFlowScenes(); }
    SelectionObj* Open() { return flow.OpenSelection(); }
    // Steps the carousel right to `set`.
    void GoTo(SelectionObj* sel, int set) {
        // Moves only to the right, so the caller must name a set that lies ahead. A failed ASSERT
        // leaves this helper but not the test that called it.
        while (sel->counter != set) {
            ASSERT_TRUE(flow.Tap("SelectionObj.RightBtn"));
            // Gives the slide time to finish before the next tap or check.
            flow.world.Seconds(0.7f);
        }
    }
    // Under the canvas, shown or not.
    static GameObject* Obj(const char* path) {
        GameObject* canvas = GameObject::Find("Canvas");
        // Searches by path from the canvas, which also reaches inactive objects such as the closed
        // panel or an opened lock; a search limited to active ones would miss them.
        Transform* t = canvas ? canvas->transform()->Find(path) : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }
    static GameObject* Panel() { return Obj("LockPanel"); }
    static std::string TextOf(const char* path) { return Obj(path)->GetComponent<Text>()->text(); }

    test::FlowWorld flow;
    ScriptedRewardedVideo video;
};

TEST_F(SelectionLocks, TheSquirrelOpensAfterItsSecondWatchedVideoAndThenPlays) {
    SelectionObj* sel = Open();
    ASSERT_NE(sel, nullptr);
    GoTo(sel, 3);
    GameObject* lock = Obj("Carousel/LeftSet3/Char9/SquirrelLock");
    ASSERT_TRUE(lock && lock->activeInHierarchy());
    ASSERT_FALSE(flow.FindButton("SelectionObj.CharClick", 9)->interactable());

    // Here watched is the number of videos seen before this round. Round 0 shows "0", stores 1 and
    // keeps the lock; round 1 shows "1", stores 2 and removes it.
    for (int watched = 0; watched < 2; ++watched) {
        ASSERT_TRUE(flow.Tap("VideoLockHandle.CharLockClick"));
        flow.world.Seconds(0.4f);
        ASSERT_TRUE(Panel()->activeInHierarchy());
        EXPECT_EQ(TextOf("LockPanel/LockCard/Count"), std::to_string(watched));
        EXPECT_EQ(TextOf("LockPanel/LockCard/TotalCount"), "/ 2");
        ASSERT_TRUE(flow.Tap("RewardVideoAdCaller_ZPK.CallRewardedVideo"));
        EXPECT_FALSE(Panel()->activeInHierarchy()) << "a watched video closes the panel";
        EXPECT_EQ(Prefs::GetInt("SquirrelLockV", 0), watched + 1);
        EXPECT_EQ(lock->activeSelf(), watched == 0);
    }
    EXPECT_EQ(video.requests, 2);
    // The same button was disabled at the start, so this tap proves that the unlock reached the
    // character and not just the lock's picture.
    ASSERT_TRUE(flow.Tap("SelectionObj.CharClick", 9));
    flow.world.Frames(2);
    EXPECT_EQ(flow.Active(), "LoadingScene");
    EXPECT_EQ(GameManager::Instance().SelectedChar, 9);
}

TEST_F(SelectionLocks, NoVideoGrantsNothingAndTheCrossLeavesTheLockAsItWas) {
    video.reply = "";  // a video stopped early
    SelectionObj* sel = Open();
    GoTo(sel, 4);
    ASSERT_TRUE(flow.Tap("VideoLockHandle.CharLockClick"));  // the unicorn or the panda, both five or fewer
    flow.world.Seconds(0.4f);
    ASSERT_TRUE(flow.Tap("RewardVideoAdCaller_ZPK.CallRewardedVideo"));
    EXPECT_TRUE(Panel()->activeInHierarchy()) << "nothing came back: the panel waits";
    ASSERT_TRUE(flow.Tap("CrossHandleObj.Cross22Btn_Click"));
    EXPECT_FALSE(Panel()->activeInHierarchy());
    // Either lock of this set may have been the one tapped, so both are checked. HasKey is
    // stricter than reading a count: not even a zero may have been written.
    EXPECT_FALSE(Prefs::HasKey("UnicornLockV"));
    EXPECT_FALSE(Prefs::HasKey("PandaLockV"));
    EXPECT_TRUE(Obj("Carousel/RightSet4/Char11/UnicornLock")->activeSelf());
    EXPECT_TRUE(Obj("Carousel/LeftSet4/Char8/PandaLock")->activeSelf());
}

TEST_F(SelectionLocks, TwoQuickTapsOnALockGiveOnePanelThatTakesTheSecondTap) {
    SelectionObj* sel = Open();
    GoTo(sel, 3);
    Button* lock = flow.FindButton("VideoLockHandle.CharLockClick");
    ASSERT_NE(lock, nullptr);
    // Taken before the first tap, so that both taps land on the same point even though the panel
    // covers the lock by the second.
    const Vec2 at = lock->gameObject()->GetTransform<RectTransform>()->CanvasCenter();
    flow.TapCanvas(at);
    GameObject* card = Obj("LockPanel/LockCard");
    // Read while the card is still growing, to compare with its scale after the wait.
    const Vec3 popping = card->transform()->localScale();
    flow.TapCanvas(at);  // the veil is over the lock now
    flow.world.Seconds(0.4f);
    EXPECT_TRUE(Panel()->activeInHierarchy());
    // The second tap must not have landed on the panel's video button either.
    EXPECT_EQ(video.requests, 0);
    EXPECT_NE(card->transform()->localScale().x, popping.x) << "the pop-in ran on, not restarted";
    ASSERT_TRUE(flow.Tap("CrossHandleObj.Cross22Btn_Click"));
    EXPECT_FALSE(Panel()->activeInHierarchy());
    EXPECT_EQ(flow.Active(), "2.CharacterSelection") << "no tap went through to the carousel";
}

// The rows share one store and run in order, so a badge that its arrival failed to retire would
// show up in the next row's check of all the icons.
TEST_F(SelectionLocks, EachMarkBadgesItsOwnIconAndOnlyItsArrivalRetiresIt) {
    struct Case {
        const char* key;
        const keys::IntKey* badge;
        bool left;
        int set;
        const char* lock;
    } cases[] = {{keys::kAllTools, &keys::Pandaa, true, 4, "Carousel/LeftSet4/Char8/PandaLock"},
                 {keys::kGameWin, &keys::Llaa, false, 5, "Carousel/RightSet5/Char6/LlamaLock"},
                 {keys::kSharePhotos, &keys::Hiipp, true, 5, "Carousel/LeftSet5/Char5/HipoLock"}};
    auto badgeOf = [](SelectionObj* sel, bool left, int set) {
        // The badge is the third child of the icon; a change to the icon's child order would break
        // this lookup.
        return (left ? sel->All_LIcons : sel->All_RIcons)[set]->transform()->GetChild(2)->gameObject();
    };
    for (const Case& c : cases) {
        // Must be written before Open(), as the lock and the badge are expected to be settled once
        // the scene is up.
        Prefs::SetFloat(c.key, 50);
        SelectionObj* sel = Open();
        ASSERT_NE(sel, nullptr);
        EXPECT_FALSE(Obj(c.lock)->activeSelf()) << c.key;
        EXPECT_EQ(c.badge->Get(), 1) << c.key;
        for (int k = 0; k < SelectionObj::kSets; ++k)
            for (bool left : {false, true})
                EXPECT_EQ(badgeOf(sel, left, k)->activeSelf(), left == c.left && k == c.set)
                    << c.key << (left ? " left " : " right ") << k;
        // Stops one set short of the badge's own: 4 for set 5 and 3 for set 4. Passing by on the
        // way must not retire the badge.
        GoTo(sel, c.set == 5 ? 4 : 3);
        EXPECT_EQ(badgeOf(sel, c.left, c.set)->activeSelf(), true) << c.key << ": the set before keeps it";
        GoTo(sel, c.set);
        EXPECT_FALSE(badgeOf(sel, c.left, c.set)->activeSelf()) << c.key;
        Prefs::SetFloat(c.key, 0);  // the next row alone; its character stays earned by the key
    }
}

}  // namespace
