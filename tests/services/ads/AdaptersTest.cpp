/*
 * Drives the AdMob and AppLovin adapters through scripted networks and checks the loads, messages
 * and log lines that come out. A test opens a scene in a world of its own, plays an SDK event by
 * calling a handler on the double or delivering an event text, then reads the double's counters.
 * Messages to game objects go through static callback slots: a test puts a waiting object into a
 * slot and afterwards asks it for the names it received. Loads made during the start are already
 * in the counters, so expected totals begin at one unless the test clears the record first.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "services/ads/AdsWorld.h"

namespace ws {
namespace {

using test::AdsWorld;

TEST(AdMobAdapter, StartMakesChildDirectedRequestsForTheHoldersUnits) {
    AdsWorld w;
    w.OpenWithManager();
    w.world().Frames(1);
    // Has to be an ASSERT: the next line takes element 0, which would be undefined on an empty
    // list.
    ASSERT_EQ(w.admob.interstitials.size(), 1u);
    auto& inter = *w.admob.interstitials[0];
    EXPECT_EQ(inter.unit, "inter-scene");
    EXPECT_EQ(inter.loads, 1);
    EXPECT_EQ(w.admob.rewarded->units, std::vector<std::string>{"rewarded-scene"});
    EXPECT_EQ(IntitializeAdmobAds_ZPK::_instance.get(), w.adapter);
    w.holder->RequestBanner();
    ASSERT_EQ(w.admob.banners.size(), 1u);
    // Pools the requests of the three ad kinds into one list. One load each gives exactly 3, and
    // that check keeps the loop below from passing because a list was empty.
    std::vector<admob::AdRequest> all = inter.requests;
    all.insert(all.end(), w.admob.rewarded->requests.begin(), w.admob.rewarded->requests.end());
    all.insert(all.end(), w.admob.banners[0]->requests.begin(), w.admob.banners[0]->requests.end());
    ASSERT_EQ(all.size(), 3u);
    for (const auto& r : all) EXPECT_TRUE(r.tagForChildDirectedTreatment);
}

// Runs the same close twice, with the slot filled and with it empty. The message depends on the
// slot, but the reload does not: loads go from 1 at the start to 2 both times.
TEST(AdMobAdapter, AClosedInterstitialTellsTheWaitingObjectAndLoadsTheNext) {
    for (const bool waiting : {true, false}) {
        AdsWorld w;
        w.OpenWithManager();
        GameObject* lock = w.Waiting("Lock");
        if (waiting) InterstitialBasedItemsUnlocking_ZPK::callBackObjectForInter = lock;
        auto& inter = *w.admob.interstitials[0];
        inter.OnAdClosed();
        EXPECT_EQ(AdsWorld::Got(lock), waiting ? std::vector<std::string>{"AdWatched"} : std::vector<std::string>{});
        EXPECT_EQ(inter.loads, 2);
        EXPECT_TRUE(w.Logged("HandleAdClosed event received"));
    }
}

// Asking has a side effect: each "no" starts another load. One load at the start and two refusals
// make 3, and the "yes" that follows leaves the count at 3, so a ready ad is not thrown away.
TEST(AdMobAdapter, TheAvailabilityTestAsksForANewInterstitialWhenItAnswersNo) {
    AdsWorld w;
    w.OpenWithManager();
    auto& inter = *w.admob.interstitials[0];
    EXPECT_FALSE(w.adapter->HasAdmobInterstialAvaible());
    EXPECT_FALSE(w.adapter->HasAdmobInterstialAvaible());
    EXPECT_EQ(inter.loads, 3);
    // The double does not become ready through a load, as the second refusal above shows, so
    // readiness is set by hand.
    inter.loaded = true;
    EXPECT_TRUE(w.adapter->HasAdmobInterstialAvaible());
    EXPECT_EQ(inter.loads, 3);
    w.adapter->ShowAdmobInterstialAd();
    EXPECT_EQ(inter.shows, 1);
}

// Follows the load count through the events: 1 after the start, still 1 after the failure and the
// close, 2 after the reward, 3 after the reward with no live receiver. The first three events
// leave only two messages, so either the failure or the close is silent towards the waiting
// object; the test does not pin down which.
TEST(AdMobAdapter, RewardedEventsBecomeMessagesAndOnlyARewardReloads) {
    AdsWorld w;
    w.OpenWithManager();
    GameObject* lock = w.Waiting("Lock");
    WatchRewardedVideoAd_ZPK::callBackObject = lock;
    auto& video = *w.admob.rewarded;
    video.OnAdFailedToLoad("No fill");
    EXPECT_TRUE(w.Logged("HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
    video.OnAdClosed();
    EXPECT_EQ(video.loads, 1) << "neither a failure nor a close reloads";
    video.OnAdRewarded({"coins", 1});
    EXPECT_EQ(video.loads, 2);
    EXPECT_TRUE(w.Logged("HandleRewardBasedVideoRewarded event received for 1"));
    EXPECT_EQ(AdsWorld::Got(lock), (std::vector<std::string>{"RewardedVideoFailed", "VideoWatches"}));
    GameObject::Destroy(lock);
    // Lets the destruction finish, so that the slot now refers to an object that is gone. The
    // reward must then skip the message and still reload.
    w.world().Frames(1);
    video.OnAdRewarded({"coins", 1});  // a destroyed waiting object counts as not set
    EXPECT_EQ(video.loads, 3);
}

// Type 1 gives the fixed size and the three other numbers give the smart one, including 0 and 7,
// so smart is the fallback and not a match on 2. The holder's fields are changed after the start,
// which shows they are read when the banner is requested.
TEST(AdMobAdapter, OnlyBannerTypeOneIsTheStandardSize) {
    for (const int type : {1, 2, 0, 7}) {
        AdsWorld w;
        w.OpenWithManager();
        w.holder->bannerType = static_cast<BannerType>(type);
        w.holder->adsPosition = admob::AdPosition::Top;
        w.adapter->RequestBanner();
        ASSERT_EQ(w.admob.banners.size(), 1u);
        EXPECT_EQ(w.admob.banners[0]->size, type == 1 ? admob::AdSize::Banner : admob::AdSize::SmartBanner) << type;
        EXPECT_EQ(w.admob.banners[0]->position, admob::AdPosition::Top);
        EXPECT_EQ(w.admob.banners[0]->unit, "banner-scene");
        EXPECT_EQ(IntitializeAdmobAds_ZPK::bannerView, w.admob.banners[0]);
    }
}

// The sequence looks at the switch again on each retry. After 3.5 seconds several retries have
// passed without a request; once the switch is on, 1.1 seconds is just over one period, so one
// more retry is sure to fall inside it and makes the view.
TEST(AdMobAdapter, CallBannerRetriesEverySecondWhileThereIsNoView) {
    AdsWorld w;
    w.OpenWithManager();
    w.holder->showBanner = ShowBannerEnum::hideBanner;
    w.adapter->StartCoroutine(w.adapter->CallBanner());
    w.world().Seconds(3.5f);
    EXPECT_TRUE(w.admob.banners.empty()) << "switched off: it keeps waiting";
    w.holder->showBanner = ShowBannerEnum::showBanner;
    w.world().Seconds(1.1f);
    ASSERT_EQ(w.admob.banners.size(), 1u);
    EXPECT_EQ(w.adapter->RunningCount(), 0u) << "a view exists: the sequence has ended";
    w.adapter->StartCoroutine(w.adapter->CallBanner());
    EXPECT_EQ(w.adapter->RunningCount(), 0u) << "started with a view, it ends without waiting";
}

// The scene holds the adapter alone, and the holder's static slot was emptied when the world was
// built. The start fails before any interstitial is created, and the failure ends as a log line
// instead of leaving the frame.
TEST(AdMobAdapter, WithoutAHolderTheStartFailsUnderItsGuard) {
    AdsWorld w;
    w.world().Open("Bare", [] { GameObject::Create("A")->AddComponent<IntitializeAdmobAds_ZPK>(); });
    w.world().Frames(1);
    EXPECT_TRUE(w.admob.interstitials.empty());
    EXPECT_TRUE(w.Logged("function not set"));
}

// Compares the complete call list, so order and absence of extra calls are both checked: the key
// comes before the initialization, and the two loads come after it.
TEST(AppLovinAdapter, StartsTheSdkInOrderWithTheEffectiveKeyAndItsObjectsName) {
    AdsWorld w;
    w.OpenWithManager();
    w.world().Frames(1);
    EXPECT_EQ(w.applovin.calls, (std::vector<std::string>{"SetSdkKey:lovin-scene", "InitializeSdk",
                                                          "LoadRewardedInterstitial", "PreloadInterstitial"}));
    EXPECT_EQ(w.applovin.listener(), "AdsManager");
}

// Each row gives an event text and what must follow from it. The match on a failed load is exact:
// the bare "LOADFAILED" sends the message and reloads once, while "LOADFAILED|204" sends the same
// message without a reload. The reward is recognised with its amount and currency attached. The
// last three rows cause neither messages nor loads.
TEST(AppLovinAdapter, EventTextsBecomeMessagesAndReloads) {
    struct Case {
        const char* ev;
        std::vector<std::string> rewarded;  // messages to the rewarded waiting object
        std::vector<std::string> inter;     // to the interstitial one
        int rewardedLoads, preloads;
    } cases[] = {
        {"REWARDAPPROVEDINFO|1|coins", {"VideoWatches"}, {}, 1, 0},
        {"VIDEOSTOPPED", {"RewardedVideoFailed"}, {}, 0, 0},
        {"LOADFAILED", {"RewardedVideoFailed"}, {}, 1, 0},
        {"LOADFAILED|204", {"RewardedVideoFailed"}, {}, 0, 0},
        {"HIDDENINTER", {}, {"AdWatched"}, 0, 1},
        {"LOADEDINTER", {}, {}, 0, 0},
        {"LOADINTERFAILED", {}, {}, 0, 0},
        {"DISPLAYEDINTER", {}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        AdsWorld w;
        w.OpenWithManager();
        w.world().Frames(1);
        GameObject* video = w.Waiting("VideoLock");
        GameObject* inter = w.Waiting("InterLock");
        WatchRewardedVideoAd_ZPK::callBackObject = video;
        InterstitialBasedItemsUnlocking_ZPK::callBackObjectForInter = inter;
        // Drops the calls made by the start, so the counts below belong to the delivered event
        // alone.
        w.applovin.calls.clear();
        // Set before each event, because the check that the pause is lifted would otherwise hold
        // without the event doing anything.
        AudioListener::SetPause(true);
        EXPECT_TRUE(w.applovin.Deliver(c.ev));
        EXPECT_EQ(AdsWorld::Got(video), c.rewarded) << c.ev;
        EXPECT_EQ(AdsWorld::Got(inter), c.inter) << c.ev;
        EXPECT_EQ(w.applovin.Count("LoadRewardedInterstitial"), c.rewardedLoads) << c.ev;
        EXPECT_EQ(w.applovin.Count("PreloadInterstitial"), c.preloads) << c.ev;
        EXPECT_FALSE(AudioListener::paused()) << "every event lifts the pause: " << c.ev;
    }
}

// Same event as in the table, but with the slot left empty. Comparing the whole list shows that
// the preload is the only call made.
TEST(AppLovinAdapter, AClosedInterstitialWithNobodyWaitingStillPreloadsTheNext) {
    AdsWorld w;
    w.OpenWithManager();
    w.world().Frames(1);
    w.applovin.calls.clear();
    w.applovin.Deliver("HIDDENINTER");
    EXPECT_EQ(w.applovin.calls, std::vector<std::string>{"PreloadInterstitial"});
}

}  // namespace
}  // namespace ws
