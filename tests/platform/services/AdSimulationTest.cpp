/*
 * Drives three simulated ad networks against a test world whose clock moves by hand, so that a
 * load, a shown ad and its ending can be checked at chosen moments. A fill script decides how each
 * load answers, and Config fixes the answer at 0.5 seconds and the ad's length at 8. The
 * full-screen tests follow one path: load, wait past the latency, show, wait until closing is
 * possible, then close through FullScreenAd::Showing(). What differs between networks is how they
 * report back: callbacks on the ad, event texts sent to a named object, or a result passed to a
 * callback.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/services/AdNetworkSimulation.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace ws {
namespace {

// Keeps event texts in order of arrival, so a test can compare the whole sequence and not just its
// contents.
struct Receiver : Behaviour, AppLovinEventReceiver {
    std::vector<std::string> events;
    void onAppLovinEventReceived(const std::string& ev) override { events.push_back(ev); }
};

// The simulations outlive the world, whose host keeps their timers.
struct SimWorld {
    // Opens an empty scene at once, so each test starts with a running world and needs no setup of
    // its own.
    explicit SimWorld(AdSimulationConfig c = {}) : admob(c), applovin(c), vireo(c) {
        world.Open("Sim", [] {});
    }
    SimulatedAdMob admob;
    SimulatedAppLovin applovin;
    SimulatedVireo vireo;
    test::TestWorld world;
};

// Each argument is one network's fill script. The parse result is dereferenced unchecked, so pass
// only lists that Parse accepts. The waits in the tests depend on the times set here: 0.6 seconds
// outlasts the 0.5 latency, and 8.1 outlasts the 8-second ad.
AdSimulationConfig Config(const char* admob = "fill", const char* applovin = "fill", const char* vireo = "fill") {
    AdSimulationConfig c;
    c.admob = *AdFillScript::Parse(admob);
    c.applovin = *AdFillScript::Parse(applovin);
    c.vireo = *AdFillScript::Parse(vireo);
    c.latencySeconds = 0.5f;
    c.adSeconds = 8;
    return c;
}

// Builds the request that the simulated AdMob accepts; without the child-directed mark a load is
// refused.
admob::AdRequest ChildDirected() { return admob::AdRequestBuilder().TagForChildDirectedTreatment(true).Build(); }

TEST(AdFillScript, ReadsWordsInTurnAndRefusesAnythingElse) {
    EXPECT_EQ(AdFillScript::Parse("fill, fail ,timeout")->steps,
              (std::vector<AdFill>{AdFill::Fill, AdFill::Fail, AdFill::Timeout}));
    // Empty entries, capitals and other separators make the whole list invalid rather than being
    // skipped. The long list holds nothing but valid words and is refused for its length.
    for (const char* bad : {"", ",", "fill,", "FILL", "fill;fail", "fill,,fail",
                            "fill,fill,fill,fill,fill,fill,fill,fill,fill,fill,fill,fill,fill,fill,fill,fill,fill"})
        EXPECT_FALSE(AdFillScript::Parse(bad)) << bad;
}

TEST(SimulatedAdMob, LoadsAnswerAfterTheLatencyInScriptOrder) {
    SimWorld w(Config("fill,fail,timeout"));
    auto ad = w.admob.CreateInterstitial("unit");
    std::vector<std::string> seen;
    ad->OnAdLoaded = [&] { seen.push_back("loaded"); };
    ad->OnAdFailedToLoad = [&](const std::string& m) { seen.push_back("failed: " + m); };
    for (int i = 0; i < 3; ++i) {
        // Each round uses up one word of the script. At 0.4 seconds the count still equals the
        // number of earlier answers, and at 0.6 the new answer has come: 0 then 1, 1 then 2, and
        // in the timeout round 2 stays 2.
        ad->LoadAd(ChildDirected());
        w.world.Seconds(0.4f);
        EXPECT_EQ(seen.size(), static_cast<size_t>(i)) << "not before the latency";
        w.world.Seconds(0.2f);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "failed: No fill"})) << "the third load never answers";
}

TEST(SimulatedAdMob, ARequestNotMarkedChildDirectedIsRefused) {
    SimWorld w(Config());
    auto video = w.admob.RewardBasedVideoInstance();
    std::string failure;
    video->OnAdFailedToLoad = [&](const std::string& m) { failure = m; };
    video->LoadAd(admob::AdRequest{}, "unit");
    w.world.Seconds(1);
    EXPECT_FALSE(video->IsLoaded());
    EXPECT_EQ(failure, "Request not marked child-directed");
    // A refused request still counts as a request; only the child-directed counter stays at zero.
    EXPECT_EQ(w.admob.requests, 1);
    EXPECT_EQ(w.admob.childDirectedRequests, 0);
}

TEST(FullScreenAd, TheCrossComesAfterFiveSecondsAndIsBigEnoughForAFinger) {
    SimWorld w(Config());
    auto ad = w.admob.CreateInterstitial("unit");
    int closed = 0;
    ad->OnAdClosed = [&] { ++closed; };
    ad->LoadAd(ChildDirected());
    w.world.Seconds(1);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    FullScreenAd* shown = FullScreenAd::Showing();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(ad->IsLoaded()) << "a shown ad is used up";
    GameObject* cross = shown->closeButton()->gameObject();
    w.world.Seconds(4.9f);
    EXPECT_FALSE(cross->activeSelf());
    // Close obeys the same five-second wait as the cross, so calling it directly at 4.9 seconds
    // leaves the ad up.
    shown->Close();  // not yet possible
    EXPECT_EQ(FullScreenAd::Showing(), shown);
    w.world.Seconds(0.2f);
    EXPECT_TRUE(cross->activeInHierarchy());
    const Vec2 size = cross->GetTransform<RectTransform>()->size();
    EXPECT_GE(size.x, 120);
    EXPECT_GE(size.y, 120);
    shown->closeButton()->Click();
    // The ad's removal and the closed callback are checked after two frames, which gives work put
    // off to a later frame time to run.
    w.world.Frames(2);
    EXPECT_EQ(FullScreenAd::Showing(), nullptr);
    EXPECT_EQ(closed, 1);
}

TEST(FullScreenAd, GameSoundRestsWhileAnAdPlays) {
    SimWorld w(Config());
    // The pause flag is shared by the whole process, so it is set to a known value before the ad
    // changes it.
    AudioListener::SetPause(false);
    w.applovin.PreloadInterstitial();
    w.world.Seconds(1);
    w.applovin.ShowInterstitial();
    EXPECT_TRUE(AudioListener::paused());
    w.world.Seconds(5.1f);
    FullScreenAd::Showing()->Close();
    // No frame passes between Close and this check: the sound must be back as soon as the ad
    // closes.
    EXPECT_FALSE(AudioListener::paused());
}

TEST(SimulatedAdMob, ARewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
    for (const bool toTheEnd : {false, true}) {
        SimWorld w(Config());
        auto video = w.admob.RewardBasedVideoInstance();
        int rewards = 0, closes = 0;
        video->OnAdRewarded = [&](const admob::Reward& r) {
            ++rewards;
            EXPECT_GT(r.Amount, 0);
        };
        video->OnAdClosed = [&] { ++closes; };
        video->LoadAd(ChildDirected(), "unit");
        w.world.Seconds(1);
        video->Show();
        // Both waits are past the five seconds needed for Close to work, but only 8.1 is past the
        // ad's 8-second end. The close callback is expected once either way, the reward only after
        // the full length.
        w.world.Seconds(toTheEnd ? 8.1f : 6.0f);
        FullScreenAd::Showing()->Close();
        w.world.Frames(2);
        EXPECT_EQ(rewards, toTheEnd ? 1 : 0);
        EXPECT_EQ(closes, 1);
    }
}

TEST(SimulatedAppLovin, EventTextsReachTheReceiverObjectByName) {
    for (const bool toTheEnd : {false, true}) {
        SimWorld w(Config("fill", "fail,fill"));
        GameObject* go = GameObject::Create("LovinReceiver");
        auto* r = go->AddComponent<Receiver>();
        w.applovin.SetUnityAdListener("LovinReceiver");
        w.applovin.LoadRewardedInterstitial();  // fails first
        w.world.Seconds(0.6f);
        w.applovin.LoadRewardedInterstitial();
        // Both kinds of load draw on one script, which starts over when it runs out: with
        // "fail,fill" the three loads get fail, fill, fail. That is why LOADINTERFAILED follows
        // LOADEDREWARDED in the expected list.
        w.applovin.PreloadInterstitial();  // the third answer: fails again
        w.world.Seconds(0.6f);
        ASSERT_TRUE(w.applovin.IsIncentInterstitialReady());
        w.applovin.ShowRewardedInterstitial();
        w.world.Seconds(toTheEnd ? 8.1f : 5.5f);
        FullScreenAd::Showing()->Close();
        w.world.Frames(2);
        std::vector<std::string> want = {"LOADFAILED", "LOADEDREWARDED", "LOADINTERFAILED", "DISPLAYEDREWARDED", "VIDEOBEGAN"};
        if (toTheEnd) want.push_back("REWARDAPPROVEDINFO|1|coins");
        else want.push_back("VIDEOSTOPPED");
        // The hidden event comes last on both paths, after the reward or the stop, so a receiver
        // knows the outcome by the time the ad is gone.
        want.push_back("HIDDENREWARDED");
        EXPECT_EQ(r->events, want);
    }
}

TEST(SimulatedVireo, ResultsAreFinishedSkippedOrFailed) {
    SimWorld w(Config());
    w.vireo.Initialize("game", false);
    std::vector<vireo::ShowResult> results;
    auto keep = [&](vireo::ShowResult r) { results.push_back(r); };
    // Showing before the first load has answered still calls back, with Failed, which becomes the
    // first entry in results.
    w.vireo.Show(vireo::kRewardedPlacement, {keep});  // not loaded yet
    w.world.Seconds(0.6f);
    ASSERT_TRUE(w.vireo.IsReady(vireo::kRewardedPlacement));
    // An empty placement name is accepted too and reports ready here.
    ASSERT_TRUE(w.vireo.IsReady(""));
    w.vireo.Show(vireo::kRewardedPlacement, {keep});
    w.world.Seconds(5.5f);
    FullScreenAd::Showing()->Close();
    w.world.Seconds(0.6f);
    ASSERT_TRUE(w.vireo.IsReady(vireo::kRewardedPlacement)) << "it loads the next one by itself";
    w.vireo.Show(vireo::kRewardedPlacement, {keep});
    w.world.Seconds(8.1f);
    FullScreenAd::Showing()->Close();
    w.world.Frames(2);
    EXPECT_EQ(results, (std::vector<vireo::ShowResult>{vireo::ShowResult::Failed, vireo::ShowResult::Skipped,
                                                       vireo::ShowResult::Finished}));
}

TEST(SimulatedVireo, AFailedLoadIsTriedAgainByTheNetwork) {
    SimWorld w(Config("fill", "fill", "fail"));
    w.vireo.Initialize("game", false);
    w.world.Seconds(0.6f);
    EXPECT_FALSE(w.vireo.IsReady(""));
    // The wait covers the network's own retry pause plus 0.6 seconds for the new load to answer. A
    // one-word script repeats, so that answer is a failure again.
    w.world.Seconds(SimulatedVireo::kRetrySeconds + 0.6f);
    EXPECT_FALSE(w.vireo.IsReady("")) << "the script fails every time";
}

TEST(SimulatedAdMob, ABannerShowsInAStripOnceLoadedAndGoesWhenDestroyed) {
    SimWorld w(Config());
    auto banner = w.admob.CreateBanner("unit", admob::AdSize::SmartBanner, admob::AdPosition::Bottom);
    banner->LoadAd(ChildDirected());
    // Show before the load has answered is remembered: no strip exists yet, and it appears by
    // itself once the load fills.
    banner->Show();
    EXPECT_EQ(GameObject::Find("AdBanner"), nullptr);
    w.world.Seconds(0.6f);
    GameObject* strip = GameObject::Find("AdBanner");
    ASSERT_NE(strip, nullptr);
    banner->Hide();
    EXPECT_FALSE(strip->activeSelf());
    banner->Show();
    EXPECT_TRUE(strip->activeSelf());
    banner->Destroy();
    // The strip is looked up again one frame after Destroy; the old pointer must not be used from
    // here on.
    w.world.Frames(1);
    EXPECT_EQ(GameObject::Find("AdBanner"), nullptr);
}

}  // namespace
}  // namespace ws
