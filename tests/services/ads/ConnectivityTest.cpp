/*
 * Checks how a probe turns a ping's reply time, or the lack of a reply, into one yes or no for its
 * callback. Replies are scripted before the probe starts; kNever leaves a ping open until the test
 * answers it or the budget runs out. A running probe is busy and drops further requests, and its
 * verdict clears the busy flag and the summed time for the next one.
 */
#include <gtest/gtest.h>

#include "services/ads/AdsWorld.h"

namespace ws {
namespace {

using test::AdsWorld;

// Collects verdicts in order. The callback holds this object's address, so it must outlive any
// probe still running with it.
struct Verdicts {
    std::vector<bool> got;
    CheckInternetConnectivity_ZPK::Callback Keep() {
        return [this](bool reachable, const std::shared_ptr<Ping>&) { got.push_back(reachable); };
    }
};

// The limit itself is already too slow: 119 passes and 120 fails. Only the upper side is tested,
// so -1 counts as reachable.
TEST(Connectivity, TheReplyTimeDecidesAtOneHundredAndTwentyMilliseconds) {
    struct Case {
        int ms;
        bool reachable;
    } cases[] = {{0, true}, {119, true}, {120, false}, {500, false}, {-1, true}};
    for (const Case& c : cases) {
        AdsWorld w;
        w.ping.replies = {c.ms};
        w.OpenWithManager();
        Verdicts v;
        w.probe->CheckInternetConnection(v.Keep());
        ASSERT_EQ(v.got.size(), 1u) << "a ping done at once answers before the call returns";
        EXPECT_EQ(v.got[0], c.reachable) << c.ms << " ms";
        EXPECT_FALSE(w.probe->busy);
        EXPECT_EQ(w.probe->tempTime, 0);
    }
}

TEST(Connectivity, TheProbeGoesToTheConfiguredAddress) {
    AdsWorld w;
    w.OpenWithManager();
    w.probe->ip = "127.0.0.2";
    Verdicts v;
    w.probe->CheckInternetConnection(v.Keep());
    ASSERT_EQ(w.ping.started.size(), 1u);
    EXPECT_EQ(w.ping.started[0]->ip(), "127.0.0.2");
}

TEST(Connectivity, TwoRequestsInOneFrameGiveOneVerdict) {
    AdsWorld w;
    w.ping.replies = {ScriptedPingService::kNever};
    w.OpenWithManager();
    Verdicts first, second;
    w.probe->CheckInternetConnection(first.Keep());
    w.probe->CheckInternetConnection(second.Keep());
    EXPECT_EQ(w.ping.started.size(), 1u);
    w.world().Frames(4);
    w.ping.started[0]->Reply(30);
    // The reply is noticed at the probe's next wake-up, at most about 0.05 seconds later, so this
    // wait is ample.
    w.world().Seconds(0.2f);
    EXPECT_EQ(first.got, std::vector<bool>{true});
    EXPECT_TRUE(second.got.empty()) << "the second request is dropped for good";
    w.world().Seconds(2);
    EXPECT_TRUE(second.got.empty());
}

TEST(Connectivity, APingThatNeverAnswersFailsOnceTheSummedFrameTimeReachesTheBudget) {
    AdsWorld w;
    w.ping.replies = {ScriptedPingService::kNever, 10};
    w.OpenWithManager();
    Verdicts v;
    w.probe->CheckInternetConnection(v.Keep());
    // One frame's time (1/60 s) is added per wake-up, and a wake-up comes every 0.05 s (3 frames):
    // the sixtieth addition reaches 1.0 after about 59 x 3 frames.
    w.world().Frames(170);
    EXPECT_TRUE(v.got.empty()) << "the budget counts frame time, not the waits";
    EXPECT_TRUE(w.probe->busy);
    // 190 frames in all, beyond the roughly 177 needed to use up the budget.
    w.world().Frames(20);
    EXPECT_EQ(v.got, std::vector<bool>{false});
    EXPECT_FALSE(w.probe->busy);
    EXPECT_EQ(w.probe->tempTime, 0);
    // Takes the second scripted reply, 10 ms, and so answers within the call.
    w.probe->CheckInternetConnection(v.Keep());
    EXPECT_EQ(v.got, (std::vector<bool>{false, true})) << "the next probe starts with a full budget";
}

// A budget of zero is used up before the first wait, so the verdict comes inside the call although
// the ping stays open.
TEST(Connectivity, ANoBudgetProbeAnswersAtOnceWithNo) {
    AdsWorld w;
    w.ping.replies = {ScriptedPingService::kNever};
    w.OpenWithManager();
    w.probe->timeOut = 0;
    Verdicts v;
    w.probe->CheckInternetConnection(v.Keep());
    EXPECT_EQ(v.got, std::vector<bool>{false});
}

TEST(Connectivity, TheFirstLiveProbeKeepsTheSlot) {
    AdsWorld w;
    w.OpenWithManager();
    auto* later = GameObject::Create("Later")->AddComponent<CheckInternetConnectivity_ZPK>();
    EXPECT_EQ(CheckInternetConnectivity_ZPK::_instance.get(), w.probe);
    GameObject::Destroy(w.probe->gameObject());
    w.world().Frames(1);
    // The slot is claimed at creation only: the second probe is still alive, but it does not move
    // up when the first is destroyed, and the third takes the place.
    auto* third = GameObject::Create("Third")->AddComponent<CheckInternetConnectivity_ZPK>();
    EXPECT_EQ(CheckInternetConnectivity_ZPK::_instance.get(), third) << "a destroyed probe counts as empty";
    (void)later;
}

}  // namespace
}  // namespace ws
