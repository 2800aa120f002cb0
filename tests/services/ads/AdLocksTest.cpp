/*
 * Checks locks that block an item's collider or button until a rewarded video or an interstitial
 * has been watched. Starting an ad from a lock registers its object as the service's callback
 * target, and the ad's result then reaches the lock, which frees the item, updates the stored
 * preferences and goes away. Two small worlds build an item with its lock while the scene opens,
 * and the tests play the ad networks' part by hand through fakes. A frame is usually run before
 * checking that a lock has gone.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider2D.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/ads/AdsWorld.h"
#include "services/ads/DestroyableAdCallers.h"

namespace ws {
namespace {

using test::AdsWorld;

// An item with a box collider and a lock placed on it, built with the scene.
struct LockWorld : AdsWorld {
    // Order matters: the remote flag is delivered and extraBuild is set before OpenWithManager,
    // which runs the build. Only after that do box, lock and label point at anything. Passing the
    // same dataDir to two worlds lets the second see what the first stored.
    LockWorld(RewardedVideoType type, int count, std::string dataDir = {}) : AdsWorld(std::move(dataDir)) {
        ping.replies.assign(20, 10);
        remote.Set("showAds", true);
        remote.Deliver();
        extraBuild = [this, type, count] {
            GameObject* item = GameObject::Create("Dress");
            box = item->AddComponent<BoxCollider2D>();
            // The lock is a child of the item whose collider it blocks. Its object name doubles as
            // the preference key: DressLock holds the permanent flag and DressLockV the video
            // count.
            GameObject* lockGo = GameObject::Create("DressLock", item->transform());
            lock = lockGo->AddComponent<DestroyableRewardedAdCaller_ZPK>();
            lock->rewardedVideoType = type;
            lock->unLockOnVideoCount = count;
            label = GameObject::Create("Count", lockGo->transform())->AddComponent<Text>();
            lock->textToShowCount = label;
        };
        OpenWithManager();
    }
    // Sends the reward message directly, without an ad, then runs a frame so that the removal of
    // an opened lock can take effect. It goes through the lock pointer, so it must not be called
    // again once LockGone is true.
    void Watch() {
        lock->gameObject()->SendMessage("VideoWatches");
        world().Frames(1);
    }
    bool LockGone() const { return GameObject::Find("DressLock") == nullptr; }
    BoxCollider2D* box = nullptr;
    DestroyableRewardedAdCaller_ZPK* lock = nullptr;
    Text* label = nullptr;
};

// The inner blocks end the first world before the second opens on the same data, which stands for
// leaving the scene and coming back.
TEST(AdLocks, AVideoCountLockCountsToItsNumberAndFreesTheItemAgainOnReentry) {
    const std::string data = test::FreshDir("locks");
    {
        LockWorld w(RewardedVideoType::VideoCountUnlock, 3, data);
        EXPECT_EQ(w.label->text(), "0/3");
        EXPECT_FALSE(w.box->enabled());
        w.Watch();
        EXPECT_EQ(w.label->text(), "1/3");
        w.Watch();
        EXPECT_EQ(w.label->text(), "2/3");
        EXPECT_FALSE(w.box->enabled());
        EXPECT_EQ(Prefs::GetInt("DressLockV", 0), 2);
        w.Watch();
        EXPECT_EQ(Prefs::GetInt("DressLockV", 0), 3);
        EXPECT_TRUE(w.box->enabled());
        EXPECT_TRUE(w.LockGone());
    }
    {
        // Three videos are already stored, so the lock opens while the scene is opening, without a
        // Watch. That opening adds one more to the count, 3 to 4.
        LockWorld w(RewardedVideoType::VideoCountUnlock, 3, data);
        EXPECT_TRUE(w.box->enabled());
        EXPECT_TRUE(w.LockGone());
        EXPECT_EQ(Prefs::GetInt("DressLockV", 0), 4) << "re-entry runs the reward step once more";
    }
}

TEST(AdLocks, TemporaryAndPermanentLocksBlockUntilTheirVideoIsWatched) {
    for (const auto type : {RewardedVideoType::TempUnlock, RewardedVideoType::PremanentUnlock}) {
        // Each lock type gets its own folder, so the flag stored by one cannot open the other.
        const std::string dir = test::FreshDir("locks-kinds");
        {
            LockWorld w(type, 1, dir);
            EXPECT_FALSE(w.box->enabled());
            w.Watch();
            EXPECT_TRUE(w.box->enabled());
            EXPECT_TRUE(w.LockGone());
            // Only the permanent type writes its flag. The temporary one leaves nothing behind,
            // which is why it blocks again below.
            EXPECT_EQ(Prefs::GetInt("DressLock", 0), type == RewardedVideoType::PremanentUnlock ? 1 : 0);
        }
        {
            LockWorld w(type, 1, dir);
            const bool permanent = type == RewardedVideoType::PremanentUnlock;
            EXPECT_EQ(w.box->enabled(), permanent) << "a temporary lock blocks again on the next visit";
            w.world().Frames(1);
            EXPECT_EQ(w.LockGone(), permanent);
        }
    }
}

// Two videos are required, so the first reward moves the label to 1/2 and leaves the lock in place
// for the popup part.
TEST(AdLocks, TheLockButtonRegistersItsObjectAndStartsTheMediatorOrItsPopup) {
    LockWorld w(RewardedVideoType::VideoCountUnlock, 2);
    w.admob.rewarded->loaded = true;
    Prefs::SetInt("rewarded_ads_sequence", 0);
    w.lock->CallRewardedVideo();
    EXPECT_EQ(WatchRewardedVideoAd_ZPK::callBackObject.get(), w.lock->gameObject());
    EXPECT_EQ(w.admob.rewarded->shows, 1);
    w.admob.rewarded->OnAdRewarded({"coins", 1});
    EXPECT_EQ(w.label->text(), "1/2");

    GameObject* popup = GameObject::Create("Popup");
    popup->SetActive(false);
    w.lock->showPopup = true;
    w.lock->confirmationPopup = popup;
    // With showPopup set, the same call only opens the popup and the show count stays at 1. The
    // reward is then delivered by hand.
    w.lock->CallRewardedVideo();
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(w.admob.rewarded->shows, 1) << "the popup's button starts the video";
    w.admob.rewarded->OnAdRewarded({"coins", 1});
    EXPECT_FALSE(popup->activeSelf()) << "the reward hides the popup";

    // Without a network, the call has to end in a toast.
    w.reachability.value = NetworkReachability::NotReachable;
    w.lock->CallRewardedVideo();
    EXPECT_TRUE(w.toasts.Has("No, Network Available"));
}

TEST(AdLocks, AFailedVideoLeavesTheItemBlockedWithAToast) {
    LockWorld w(RewardedVideoType::VideoCountUnlock, 1);
    w.lock->gameObject()->SendMessage("RewardedVideoFailed");
    EXPECT_TRUE(w.toasts.Has("Rewarded Video Ad Failed"));
    EXPECT_FALSE(w.box->enabled());
}

// An item with a button and an interstitial-gated lock on it.
struct InterLockWorld : AdsWorld {
    // The stored flag has to be written before the scene opens, because the lock is created and
    // reads it during OpenWithManager.
    explicit InterLockWorld(InterstitialAdType type, bool storedOpen = false) {
        ping.replies.assign(20, 10);
        remote.Set("showAds", true);
        remote.Deliver();
        if (storedOpen) Prefs::SetInt("CapLock", 1);
        extraBuild = [this, type] {
            GameObject* item = GameObject::Create("Cap");
            button = item->AddComponent<Button>();
            lock = GameObject::Create("CapLock", item->transform())->AddComponent<DestroyableInterstitialAdCaller_ZPK>();
            lock->interstitialAdType = type;
        };
        OpenWithManager();
    }
    Button* button = nullptr;
    DestroyableInterstitialAdCaller_ZPK* lock = nullptr;
};

TEST(AdLocks, AnInterstitialLockOpensWhenItsInterstitialCloses) {
    for (const auto type : {InterstitialAdType::TempUnlock, InterstitialAdType::PermanentUnlock}) {
        InterLockWorld w(type);
        EXPECT_FALSE(w.button->enabled());
        // Only a loaded ad can be shown, so the fake is marked ready before the lock asks for it.
        w.admob.interstitials[0]->loaded = true;
        w.lock->CallInterstiatialAdForReward();
        EXPECT_EQ(InterstitialBasedItemsUnlocking_ZPK::callBackObjectForInter.get(), w.lock->gameObject());
        EXPECT_EQ(w.admob.interstitials[0]->shows, 1);
        w.admob.interstitials[0]->OnAdClosed();  // the adapter says "AdWatched"
        w.world().Frames(1);
        EXPECT_TRUE(w.button->enabled());
        EXPECT_EQ(GameObject::Find("CapLock"), nullptr);
        EXPECT_EQ(Prefs::GetInt("CapLock", 0), type == InterstitialAdType::PermanentUnlock ? 1 : 0);
    }
}

// Nothing is watched here: the flag stored beforehand is enough to leave the button enabled.
TEST(AdLocks, AnInterstitialLockStoredOpenLeavesTheItemUsable) {
    InterLockWorld w(InterstitialAdType::PermanentUnlock, true);
    EXPECT_TRUE(w.button->enabled());
}

TEST(AdLocks, TheInterstitialServiceAlternatesAppLovinAndVireoOneToOne) {
    InterLockWorld w(InterstitialAdType::TempUnlock);
    w.applovin.interReady = true;
    w.vireo.videoReady = true;
    w.holder->interAdsCounter = 2;  // even: the alternation applies
    w.lock->oneToOne = true;
    w.lock->CallInterstiatialAdForReward();  // oneToOne is set after the call: not yet in force
    EXPECT_EQ(w.vireo.shown.size(), 1u) << "AdMob first, and it has nothing; Vireo next";
    EXPECT_EQ(w.applovin.Count("ShowInterstitial"), 0);
    // The records are emptied so that the counts below cover only the direct calls to the service.
    w.vireo.shown.clear();
    w.applovin.calls.clear();
    w.interService->CallAdToUnockItem();
    EXPECT_EQ(w.applovin.Count("ShowInterstitial"), 1) << "even counter: AppLovin first";
    w.interService->CallAdToUnockItem();
    EXPECT_EQ(w.vireo.shown.size(), 1u) << "then Vireo first";
    // The two alternating calls leave this counter at 2, while the shared placement counter keeps
    // the value set above.
    EXPECT_EQ(w.interService->videoInterstitialCounter, 2);
    EXPECT_EQ(w.holder->interAdsCounter, 2) << "this service never counts placements";
}

TEST(AdLocks, AFailedVireoInterstitialOnlyToasts) {
    InterLockWorld w(InterstitialAdType::TempUnlock);
    w.vireo.videoReady = true;
    w.lock->CallInterstiatialAdForReward();
    ASSERT_EQ(w.vireo.shown.size(), 1u);
    // A failure leaves the lock waiting. The second result below arrives without a new show call
    // and still opens it, so the failure must not drop the callback target.
    w.vireo.Finish(vireo::ShowResult::Failed);
    EXPECT_TRUE(w.toasts.Has("In Vireo Ad Interstial Call Back"));
    EXPECT_FALSE(w.button->enabled());
    w.vireo.Finish(vireo::ShowResult::Skipped);
    w.world().Frames(1);
    EXPECT_TRUE(w.button->enabled()) << "a skipped or finished one opens the lock";
}

// The first service keeps the shared instance even right after a second one is added. Only the
// extra component is removed, after a frame; its game object stays and is looked up by name at the
// end.
TEST(AdLocks, ALaterInterstitialServiceRemovesItself) {
    InterLockWorld w(InterstitialAdType::TempUnlock);
    auto* second = GameObject::Create("Second")->AddComponent<InterstitialBasedItemsUnlocking_ZPK>();
    EXPECT_EQ(InterstitialBasedItemsUnlocking_ZPK::instance.get(), w.interService);
    (void)second;
    w.world().Frames(1);
    EXPECT_EQ(GameObject::Find("Second")->GetComponent<InterstitialBasedItemsUnlocking_ZPK>(), nullptr);
}

}  // namespace
}  // namespace ws
