/*
 * Checks how a rewarded video opens a locked item, on a small hand-built scene instead of a real
 * one. Pressing a lock goes through a VideoLockHandle method, which shows the panel and arms the
 * caller with the lock and a reward kind. The caller then asks for a video, and the answer comes
 * back as a method name such as VideoWatches, which grants the reward. Tests either walk that path
 * or set the caller's two fields themselves and send the answer directly. Progress lives in
 * preferences under the lock's name plus "V", so it carries over between steps unless the lock is
 * renamed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/screens/TotalVideoS_Check.h"
#include "game/screens/VideoLockHandle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/ads/RewardVideoAdCaller_ZPK.h"
#include "services/ads/RewardedVideoRequest.h"
#include "support/TestWorld.h"

using namespace ws;

namespace {

// One locked button with its overlay, a lock panel with its video button, and a popup.
struct LockFixture : ::testing::Test {
    LockFixture() {
        world.engine().AddSystem(&events);
        RewardedVideoRequest::SetCurrent(&video);
        world.Open("Locks", [this] {
            GameObject* item = GameObject::Create("ItemBtn");
            item->AddComponent<RectTransform>();
            itemButton = item->AddComponent<Button>();
            // The button starts disabled to match the visible lock; Locked() expects these two to
            // be opposite at every call.
            itemButton->SetInteractable(false);
            // The lock hangs under the item because the caller is given only the lock; the parent
            // link is the one path in this scene from it to the button that must be enabled.
            lock = GameObject::Create("StarLock", item->transform());
            lock->AddComponent<Button>();
            lock->AddComponent<TotalVideoS_Check>()->TotalNum = 2;

            panel = GameObject::Create("LockPanel");
            handle = panel->AddComponent<VideoLockHandle>();
            handle->ItemPanel = panel;
            // The index in AllBtns is the category number that the element column of the last test
            // refers to.
            for (int i = 0; i < VideoLockHandle::kCategories; ++i)
                handle->AllBtns.push_back(GameObject::Create("Element" + std::to_string(i), panel->transform()));
            handle->Count = GameObject::Create("Count", panel->transform())->AddComponent<Text>();
            handle->totalCount = GameObject::Create("TotalCount", panel->transform())->AddComponent<Text>();
            GameObject* btn = GameObject::Create("VideoBtn", panel->transform());
            caller = btn->AddComponent<RewardVideoAdCaller_ZPK>();
            caller->VideoPanel = panel;
            popup = GameObject::Create("Confirm");
            caller->confirmationPopup = popup;
            handle->VideoBtn = btn;
            // The panel starts hidden, so a test that finds it active after a press knows the
            // handler showed it.
            panel->SetActive(false);
        });
    }
    // The body runs before the members are destroyed, and events and video go before world because
    // they are declared after it. Both must therefore be detached here, or the engine and the
    // static request pointer would be left with dead objects.
    ~LockFixture() override {
        RewardedVideoRequest::SetCurrent(nullptr);
        world.engine().Shutdown();
        world.engine().RemoveSystem(&events);
    }
    // What a finger on the lock does: the event system selects it, then its handler runs.
    void PressLock(void (VideoLockHandle::*handler)()) {
        // The handlers take no argument, so the selection is what tells them which lock was
        // pressed. Calling one without this step would leave it with no lock or an earlier one.
        events.SetSelectedGameObject(lock);
        (handle->*handler)();
    }
    // Also fails the test when only half of the unlock happened, for example a hidden lock over a
    // button that is still disabled. EXPECT is needed here because ASSERT cannot be used in a
    // function that returns a value.
    bool Locked() const {
        EXPECT_EQ(lock->activeSelf(), !itemButton->interactable());
        return lock->activeSelf();
    }
    // The default of -1 tells a counter that was never written from one that holds 0.
    int Watched() const { return Prefs::GetInt(lock->name() + "V", -1); }

    test::TestWorld world;
    EventSystem events;
    ScriptedRewardedVideo video;
    Button* itemButton = nullptr;
    GameObject* lock = nullptr;
    GameObject* panel = nullptr;
    GameObject* popup = nullptr;
    VideoLockHandle* handle = nullptr;
    RewardVideoAdCaller_ZPK* caller = nullptr;
};

// Each row starts from a locked item and an open panel, sends one watched video and compares lock,
// panel and counter. Row {2, 1} runs as "Lock3": Lock3V holds 1, the video makes it 2, which
// reaches TotalNum 2, so the lock opens.
TEST_F(LockFixture, AWatchedVideoGrantsWhatTheRewardKindSays) {
    struct Case {
        int kind;
        int storedBefore;  // -1: none
        bool opens;
        bool panelCloses;
        int storedAfter;  // -1: none
    } cases[] = {
        {0, -1, true, true, -1},   // one video opens it for the visit
        {1, -1, true, true, -1},   // a tool lock likewise
        {2, -1, false, true, 1},   // counting: one of two
        {2, 1, true, true, 2},     // the count reaches the need
        {2, 5, true, true, 6},     // above the need
        {3, -1, true, false, -1},  // opens, the panel stays
        {7, -1, false, false, -1}, // an unknown kind grants nothing
    };
    int n = 0;
    for (const Case& c : cases) {
        lock->SetName("Lock" + std::to_string(n++));  // a fresh counter each case
        // An earlier row may have opened the lock and closed the panel, so all three are put back
        // by hand.
        lock->SetActive(true);
        itemButton->SetInteractable(false);
        panel->SetActive(true);
        if (c.storedBefore >= 0) Prefs::SetInt(lock->name() + "V", c.storedBefore);
        caller->Obj_To_Unlock = lock;
        caller->RewardInteger = c.kind;
        // Sent by name because that is the form in which the video's answer arrives; renaming the
        // method would break this string without a compile error.
        caller->gameObject()->SendMessage("VideoWatches");
        const std::string what = "kind " + std::to_string(c.kind) + " from " + std::to_string(c.storedBefore);
        EXPECT_EQ(Locked(), !c.opens) << what;
        EXPECT_EQ(panel->activeSelf(), !c.panelCloses) << what;
        EXPECT_EQ(Watched(), c.storedAfter) << what;
    }
}

TEST_F(LockFixture, TheConfirmationPopupGoesWithTheRewardAndFailuresGrantNothing) {
    caller->showPopup = true;
    caller->CallRewardedVideo();
    EXPECT_TRUE(popup->activeSelf()) << "the popup asks first";
    // With showPopup set, the first call stops at the popup and no video has been requested yet.
    EXPECT_EQ(video.requests, 0);
    caller->Obj_To_Unlock = lock;
    caller->RewardInteger = 0;
    caller->VideoWatches();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FALSE(Locked());

    // Locked again after the reward above, otherwise the check after the failure message could not
    // tell whether it granted anything.
    lock->SetActive(true);
    itemButton->SetInteractable(false);
    caller->gameObject()->SendMessage("RewardedVideoFailed");
    EXPECT_TRUE(Locked());
}

TEST_F(LockFixture, AVanishedLockOrAMissingCountEndsTheRewardWithAnErrorNotACrash) {
    // Starts from an empty log, so the message searched for below must come from this test.
    Log::ClearHistory();
    panel->SetActive(true);
    caller->RewardInteger = 2;
    caller->Obj_To_Unlock = nullptr;
    caller->VideoWatches();
    EXPECT_TRUE(panel->activeSelf()) << "the rest of the step is skipped";

    // This lock has no TotalVideoS_Check, so there is no need to compare the count with. The count
    // is stored as 1 and the lock stays.
    GameObject* bare = GameObject::Create("BareLock", itemButton->transform());
    caller->Obj_To_Unlock = bare;
    caller->VideoWatches();
    EXPECT_EQ(Prefs::GetInt("BareLockV", 0), 1) << "the video is counted before the need is read";
    EXPECT_TRUE(bare->activeSelf());
    bool logged = false;
    for (const std::string& line : Log::History()) logged |= line.find("function not set") != std::string::npos;
    EXPECT_TRUE(logged);

    // One more video would overflow the int. The count is expected to stay at INT_MAX, which is
    // above the need of 2, so the lock still opens.
    Prefs::SetInt("StarLockV", INT_MAX);  // a damaged store
    caller->Obj_To_Unlock = lock;
    caller->VideoWatches();
    EXPECT_EQ(Watched(), INT_MAX) << "no wrap to negative";
    EXPECT_FALSE(Locked());
}

TEST_F(LockFixture, TheVideoButtonAsksTheSeamAndOnlyAWatchedVideoCounts) {
    struct Case {
        const char* reply;
        // The running total after this row, not the gain from it: the store is not reset between
        // rows, so failures hold it at 0 and the two watched videos bring it to 1 and then 2.
        int watched;
    } cases[] = {{"", 0}, {"RewardedVideoFailed", 0}, {"VideoWatches", 1}, {"VideoWatches", 2}};
    PressLock(&VideoLockHandle::CharLockClick);
    int requests = 0;
    for (const Case& c : cases) {
        video.reply = c.reply;
        // Pressed again in each round because a counted video closes the panel that holds the
        // video button.
        PressLock(&VideoLockHandle::CharLockClick);
        caller->CallRewardedVideo();
        // Each press of the video button makes exactly one request, whatever the answer is.
        EXPECT_EQ(video.requests, ++requests);
        EXPECT_EQ(Prefs::GetInt("StarLockV", 0), c.watched) << "reply \"" << c.reply << "\"";
    }
    EXPECT_FALSE(Locked()) << "two watched of two";
}

TEST_F(LockFixture, CharLockClickShowsTheCountsAndArmsTheButtonToCount) {
    // One video is stored beforehand so that Count shows a value read from preferences, while "/
    // 2" comes from the lock's TotalNum.
    Prefs::SetInt("StarLockV", 1);
    PressLock(&VideoLockHandle::CharLockClick);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(handle->ClickedBtn.get(), lock);
    EXPECT_EQ(handle->Count->text(), "1");
    EXPECT_EQ(handle->totalCount->text(), "/ 2");
    EXPECT_EQ(caller->Obj_To_Unlock.get(), lock);
    EXPECT_EQ(caller->RewardInteger, 2);
}

// VideoLockClick picks the element by the lock's tag, while VideoToolsClick shows element 2
// whatever the tag: "Tool" gives element 1 through the first and 2 through the second.
TEST_F(LockFixture, OneVideoLocksShowTheirCategoryByTagAndToolLocksTheItemElement) {
    struct Case {
        const char* tag;
        void (VideoLockHandle::*handler)();
        int element;  // -1: none
        int kind;
    } cases[] = {
        {"Chars", &VideoLockHandle::VideoLockClick, 0, 0},   {"Tool", &VideoLockHandle::VideoLockClick, 1, 0},
        {"items", &VideoLockHandle::VideoLockClick, 2, 0},   {"Dresses", &VideoLockHandle::VideoLockClick, 3, 0},
        {"Colors", &VideoLockHandle::VideoLockClick, 4, 0},  {"Untagged", &VideoLockHandle::VideoLockClick, -1, 0},
        {"items", &VideoLockHandle::VideoToolsClick, 2, 1},  {"Tool", &VideoLockHandle::VideoToolsClick, 2, 1},
    };
    for (const Case& c : cases) {
        // All elements are switched on first, so the handler has to hide the others itself and
        // cannot pass on what the previous row left.
        for (GameObject* e : handle->AllBtns) e->SetActive(true);
        lock->SetTag(c.tag);
        PressLock(c.handler);
        for (int i = 0; i < VideoLockHandle::kCategories; ++i)
            EXPECT_EQ(handle->AllBtns[i]->activeSelf(), i == c.element) << c.tag << " element " << i;
        EXPECT_EQ(caller->RewardInteger, c.kind) << c.tag;
        EXPECT_EQ(caller->Obj_To_Unlock.get(), lock) << c.tag;
        EXPECT_TRUE(panel->activeSelf());
    }
}

}  // namespace
