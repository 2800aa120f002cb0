/*
 * Drives a rewarded-video request from CallRewardedAd down to the scripted networks, and checks
 * which network plays, what the waiting object is told and which toast appears. A typical test
 * builds a MediationWorld, stores the sequence in Prefs, sets the ready flags and then makes the
 * call. Because the ping replies are scripted, the outcome can usually be read straight after the
 * call, without running frames. Results reach the waiting object through the static
 * WatchRewardedVideoAd_ZPK::callBackObject, so that pointer has to name an object of the current
 * world before a request is made.
 */
#include <gtest/gtest.h>

#include "platform/storage/Preferences.h"
#include "services/ads/AdsWorld.h"
#include "services/ads/MediatedRewardedVideo.h"

namespace ws {
namespace {

using test::AdsWorld;

struct MediationWorld : AdsWorld {
    explicit MediationWorld(bool showAds = true) {
        // Ten counts as a fast reply: the Finished case further down ends without a toast, while
        // replies of 150 bring the slow-internet one.
        ping.replies.assign(20, 10);
        // Set before Deliver so that the delivered values include it. With false the key is left
        // out altogether, which is not the same as storing false.
        if (showAds) remote.Set("showAds", true);
        remote.Deliver();
        OpenWithManager();
        lock = Waiting("Lock");
        // The pointer is static and outlives a world, so each new world points it at its own
        // object.
        WatchRewardedVideoAd_ZPK::callBackObject = lock;
    }
    // Which network's video was shown first: "admob", "applovin", "vireo" or "".
    std::string FirstShown() {
        // The networks are looked at in a fixed order, not by time. The answer therefore means
        // "first" only while a single network has shown since the counters were last cleared.
        if (admob.rewarded->shows) return "admob";
        if (applovin.Count("ShowRewardedInterstitial")) return "applovin";
        // Other Vireo placements may be in the list too; only the rewarded one counts here.
        for (const auto& s : vireo.shown)
            if (s.placement == vireo::kRewardedPlacement) return "vireo";
        return "";
    }
    void AllReady() {
        admob.rewarded->loaded = true;
        applovin.rewardedReady = true;
        vireo.rewardedReady = true;
    }
    void NoneReady() {
        admob.rewarded->loaded = false;
        applovin.rewardedReady = false;
        vireo.rewardedReady = false;
    }
    GameObject* lock = nullptr;
};

// With all three networks ready nothing falls through, so the network shown is the head of the
// chain. 4 and -1 stand for values outside the known sequences and start no video.
TEST(RewardedMediation, TheSequenceChoosesTheFirstNetwork) {
    struct Case {
        int sequence;
        const char* first;
    } cases[] = {{0, "admob"}, {1, "vireo"}, {2, "applovin"}, {3, "vireo"}, {4, ""}, {-1, ""}};
    for (const Case& c : cases) {
        MediationWorld w;
        Prefs::SetInt("rewarded_ads_sequence", c.sequence);
        w.AllReady();
        w.mediator->CallRewardedAd();
        EXPECT_EQ(w.FirstShown(), c.first) << c.sequence;
        // The mediator keeps the stored number as it is, even one that selects no chain.
        EXPECT_EQ(w.mediator->rewardedAdsSequence, c.sequence);
        // A started video sends nothing yet, since the reward message comes with its result. An
        // unknown sequence also ends silently, unlike a chain that runs empty, which sends
        // RewardedVideoFailed.
        EXPECT_TRUE(AdsWorld::Got(w.lock).empty());
    }
}

TEST(RewardedMediation, SequenceTenRotatesVireoAppLovinAdMobFromANewMediator) {
    // One world serves all four rounds because the place in the rotation has to carry over between
    // calls; a new mediator would start at Vireo again.
    MediationWorld w;
    Prefs::SetInt("rewarded_ads_sequence", 10);
    std::vector<std::string> firsts;
    for (int i = 0; i < 4; ++i) {
        // Old shows must go before each round. Otherwise the AdMob show of round three would still
        // be reported in round four, where Vireo is expected.
        w.admob.rewarded->shows = 0;
        w.applovin.calls.clear();
        w.vireo.shown.clear();
        w.AllReady();
        w.mediator->CallRewardedAd();
        firsts.push_back(w.FirstShown());
    }
    EXPECT_EQ(firsts, (std::vector<std::string>{"vireo", "applovin", "admob", "vireo"}));
    EXPECT_TRUE(w.Logged("In 10"));
    EXPECT_TRUE(w.Logged("Reward Applovin"));
}

TEST(RewardedMediation, ChainsFallThroughAndGiveUpWithAMessageAndAToast) {
    // The rows fix the order for 0 as AdMob, Vireo, AppLovin, and for 1 and 3 as Vireo, AdMob,
    // AppLovin. For 2 they show that Vireo and AdMob both stand behind AppLovin, but not which of
    // those two is asked first.
    struct Case {
        int sequence;
        bool admob, lovin, vireo;
        const char* shown;
    } cases[] = {
        {0, false, true, true, "vireo"}, {0, false, true, false, "applovin"}, {1, true, true, false, "admob"},
        {1, false, true, false, "applovin"}, {2, false, false, true, "vireo"}, {2, true, false, false, "admob"},
        // 3 falls through like 1.
        {3, true, true, false, "admob"}, {3, false, true, false, "applovin"},
    };
    for (const Case& c : cases) {
        MediationWorld w;
        Prefs::SetInt("rewarded_ads_sequence", c.sequence);
        w.admob.rewarded->loaded = c.admob;
        w.applovin.rewardedReady = c.lovin;
        w.vireo.rewardedReady = c.vireo;
        w.mediator->CallRewardedAd();
        EXPECT_EQ(w.FirstShown(), c.shown) << c.sequence;
    }
    for (const int sequence : {0, 1, 2, 3}) {
        MediationWorld w;
        Prefs::SetInt("rewarded_ads_sequence", sequence);
        w.NoneReady();
        // Taken after the world is open, so loads made during start-up do not count towards the
        // one extra load expected below.
        const int loadsBefore = w.admob.rewarded->loads;
        w.mediator->CallRewardedAd();
        EXPECT_EQ(w.FirstShown(), "") << sequence;
        EXPECT_EQ(AdsWorld::Got(w.lock), std::vector<std::string>{"RewardedVideoFailed"}) << sequence;
        EXPECT_TRUE(w.toasts.Has("Sorry,No Video Available")) << sequence;
        EXPECT_EQ(w.admob.rewarded->loads, loadsBefore + 1) << "the empty AdMob video is asked for";
        // No baseline is subtracted here: the count covers every AppLovin load since the world was
        // built.
        EXPECT_GE(w.applovin.Count("LoadRewardedInterstitial"), 2) << sequence;
    }
}

TEST(RewardedMediation, ShowAdsAbsentPlaysOnlyAnAdMobVideoAndOtherwiseOnlyLoads) {
    MediationWorld w(false);
    w.AllReady();
    // AppLovin and Vireo stay ready, so an empty FirstShown proves that they are passed over and
    // not merely out of videos.
    w.admob.rewarded->loaded = false;
    w.mediator->CallRewardedAd();
    EXPECT_EQ(w.FirstShown(), "");
    EXPECT_TRUE(AdsWorld::Got(w.lock).empty()) << "no give-up here";
    EXPECT_TRUE(w.toasts.shown.empty());
    w.admob.rewarded->loaded = true;
    w.mediator->CallRewardedAd();
    EXPECT_EQ(w.FirstShown(), "admob");
}

TEST(RewardedMediation, NoNetworkSlowNetworkAndTheTestSwitch) {
    {
        MediationWorld w;
        // Reachability is checked before the probe, so no ping is started at all.
        w.reachability.value = NetworkReachability::NotReachable;
        w.mediator->CallRewardedAd();
        EXPECT_TRUE(w.ping.started.empty());
        EXPECT_TRUE(w.toasts.Has("Sorry,No Internet Connection"));
    }
    {
        MediationWorld w;
        // A slow reply only warns: the toast appears and the ready AdMob video still plays.
        w.ping.replies.assign(20, 150);
        w.admob.rewarded->loaded = true;
        w.mediator->CallRewardedAd();
        EXPECT_TRUE(w.toasts.Has("Sorry, Internet Seems to be slow."));
        EXPECT_EQ(w.FirstShown(), "admob");
    }
    {
        MediationWorld w;
        w.holder->TestingInEditor = true;
        // The test switch skips the probe but not the connection message, which must appear
        // exactly once and as a long toast.
        w.reachability.value = NetworkReachability::NotReachable;
        w.mediator->CallRewardedAd();
        EXPECT_TRUE(w.ping.started.empty()) << "no probe with the test switch";
        ASSERT_EQ(w.toasts.shown.size(), 1u);
        EXPECT_EQ(w.toasts.shown[0].text, "Sorry,No Internet Connection");
        EXPECT_EQ(w.toasts.shown[0].length, ToastLength::Long);
    }
}

TEST(RewardedMediation, VireoResultsRewardOnlyWhenFinished) {
    // A skipped video is neither a reward nor a failure: the waiting object gets no message and
    // the player sees no toast.
    struct Case {
        vireo::ShowResult result;
        std::vector<std::string> got;
        const char* toast;
    } cases[] = {{vireo::ShowResult::Finished, {"VideoWatches"}, nullptr},
                 {vireo::ShowResult::Skipped, {}, nullptr},
                 {vireo::ShowResult::Failed, {"RewardedVideoFailed"}, "Rewarded Ad Failed"}};
    for (const Case& c : cases) {
        MediationWorld w;
        // Sequence 1 puts Vireo at the head, so the result passed to Finish belongs to the video
        // this request started.
        Prefs::SetInt("rewarded_ads_sequence", 1);
        w.vireo.rewardedReady = true;
        w.mediator->CallRewardedAd();
        ASSERT_EQ(w.vireo.shown.size(), 1u);
        w.vireo.Finish(c.result);
        EXPECT_EQ(AdsWorld::Got(w.lock), c.got);
        EXPECT_EQ(w.toasts.shown.size(), c.toast ? 1u : 0u);
        if (c.toast) {
            EXPECT_TRUE(w.toasts.Has(c.toast));
        }
    }
}

TEST(RewardedMediation, TwoTapsWhileTheProbeRunsAskOnce) {
    MediationWorld w;
    // A reply that never comes by itself keeps the first request pending, so the second call
    // arrives while the probe is still running.
    w.ping.replies = {ScriptedPingService::kNever};
    Prefs::SetInt("rewarded_ads_sequence", 0);
    w.AllReady();
    w.mediator->CallRewardedAd();
    w.mediator->CallRewardedAd();
    EXPECT_EQ(w.ping.started.size(), 1u);
    w.ping.started[0]->Reply(5);
    // Some time has to pass after the late reply before the waiting request picks it up.
    w.world().Seconds(0.2f);
    // Adding up the shows of all three networks also catches a second request that fell to another
    // network.
    EXPECT_EQ(w.admob.rewarded->shows + w.applovin.Count("ShowRewardedInterstitial") +
                  static_cast<int>(w.vireo.shown.size()),
              1);
}

TEST(RewardedMediation, ThePopupHidesItselfAndFindsTheMediator) {
    MediationWorld w;
    GameObject* popup = GameObject::Create("Popup");
    auto* p = popup->AddComponent<RewardedVideoConfirmationPopup_ZPK>();
    w.world().Frames(2);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_TRUE(w.Logged("Going to Deactive Object"));
    // The popup hides itself only once after it is created. If it did so on every activation, a
    // lock could never keep it on screen.
    popup->SetActive(true);
    w.world().Frames(2);
    EXPECT_TRUE(popup->activeSelf()) << "a popup a lock shows stays";
    p->ShowRewardedAd();
    EXPECT_EQ(w.ping.started.size(), 1u);
}

TEST(RewardedMediation, TheLockButtonsRequestGoesThroughTheMediator) {
    MediationWorld w;
    w.AllReady();
    Prefs::SetInt("rewarded_ads_sequence", 0);
    MediatedRewardedVideo seam;
    GameObject* button = w.Waiting("VideoButton");
    seam.Request(button);
    // Request moves the callback from the world's lock to the button, so the reward below goes to
    // whoever asked last.
    EXPECT_EQ(WatchRewardedVideoAd_ZPK::callBackObject.get(), button);
    EXPECT_EQ(w.FirstShown(), "admob");
    w.admob.rewarded->OnAdRewarded({"coins", 1});
    EXPECT_EQ(AdsWorld::Got(button), std::vector<std::string>{"VideoWatches"});
    w.reachability.value = NetworkReachability::NotReachable;
    seam.Request(button);
    // When offline, Request gives its own text, which differs from the "Sorry,No Internet
    // Connection" of a direct CallRewardedAd.
    EXPECT_TRUE(w.toasts.Has("No, Network Available"));
}

}  // namespace
}  // namespace ws
