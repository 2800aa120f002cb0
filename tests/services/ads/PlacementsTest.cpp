/*
 * Checks which network shows an ad when a placement object is enabled. An enabling passes the skip
 * rule, the reachability check and a ping probe; then the placement and its stored sequence choose
 * an order of networks, and one without an ad hands over to the next. PlacementWorld starts with
 * all three networks ready, and each test takes away what it wants to see missing. Setting
 * adsCounter to 1 beforehand steps past the skip rule, so the first enabling already asks for an
 * ad.
 */
#include <gtest/gtest.h>

#include "platform/storage/Preferences.h"
#include "services/ads/AdsCaller_ZPK.h"
#include "services/ads/AdsWorld.h"

namespace ws {
namespace {

using test::AdsWorld;

// What a placement showed, read from the doubles.
struct Shown {
    int admob = 0, lovin = 0, vireo = 0;
    bool operator==(const Shown&) const = default;
};
// Totals since the world began, so a second check in the same test includes what the first one
// saw. The test for an empty list guards the access to element 0, which exists only once the
// adapter has started.
Shown ShownBy(AdsWorld& w) {
    return {w.admob.interstitials.empty() ? 0 : w.admob.interstitials[0]->shows, w.applovin.Count("ShowInterstitial"),
            static_cast<int>(w.vireo.shown.size())};
}
// Lets a failed comparison print the counts by network. It stands in the namespace of Shown so
// that the test library finds it by argument lookup.
std::ostream& operator<<(std::ostream& o, const Shown& s) {
    return o << "{admob " << s.admob << ", applovin " << s.lovin << ", vireo " << s.vireo << "}";
}

struct PlacementWorld : AdsWorld {
    explicit PlacementWorld(bool showAds = true) {
        ping.replies.assign(20, 10);  // every probe answers at once, in time
        // Without the flag the value is left absent, which is the case under test, and not set to
        // false.
        if (showAds) remote.Set("showAds", true);
        remote.Deliver();
        OpenWithManager();
        // Possible only after opening, because the interstitial is created by the adapter's start.
        admob.interstitials[0]->loaded = true;
        applovin.interReady = true;
        vireo.videoReady = true;
    }
    AdsCaller_ZPK* Caller(Adspref placement, bool oneToOne = false, bool isSplash = false) {
        GameObject* go = GameObject::Create("Caller");
        // Switched off before the component is added, so the fields are set before its first
        // enabling; on an active object that enabling would run with default values.
        go->SetActive(false);
        auto* c = go->AddComponent<AdsCaller_ZPK>();
        c->AdsType = placement;
        c->oneToOne = oneToOne;
        c->isSplash = isSplash;
        return c;
    }
    void Enable(AdsCaller_ZPK* c) {
        // Switching off first makes this exactly one enabling, whether or not the object was
        // active.
        c->gameObject()->SetActive(false);
        c->gameObject()->SetActive(true);
    }
};

// The first enabling only raises adsCounter from 0 to 1; the second finds 1, probes and raises it
// to 2. The interstitial counter starts at 1, so its 2 stands for one counted request.
TEST(Placements, TheFirstEnablingOfTheRunShowsNothingAndTheNextProbes) {
    PlacementWorld w;
    AdsCaller_ZPK* c = w.Caller(Adspref::Selection);
    w.Enable(c);
    EXPECT_EQ(AssignAdIds_ZPK::adsCounter, 1);
    EXPECT_TRUE(w.ping.started.empty());
    w.Enable(c);
    EXPECT_EQ(AssignAdIds_ZPK::adsCounter, 2);
    EXPECT_EQ(w.ping.started.size(), 1u);
    EXPECT_EQ(w.holder->interAdsCounter, 2);
}

TEST(Placements, WithoutTheSkipRuleTheFirstEnablingProbes) {
    PlacementWorld w;
    w.holder->wantToSkipFirstAd = false;
    w.Enable(w.Caller(Adspref::Selection));
    EXPECT_EQ(w.ping.started.size(), 1u);
}

TEST(Placements, ASplashCallerNeitherShowsNorCounts) {
    PlacementWorld w;
    // Already past the skip rule, so the missing probe can come only from the splash mark.
    AssignAdIds_ZPK::adsCounter = 3;
    w.Enable(w.Caller(Adspref::Menu, false, true));
    EXPECT_EQ(AssignAdIds_ZPK::adsCounter, 3);
    EXPECT_TRUE(w.ping.started.empty());
}

TEST(Placements, NoNetworkMeansNoProbeButTheEnablingCounts) {
    PlacementWorld w;
    w.reachability.value = NetworkReachability::NotReachable;
    // Past the skip rule as well, which leaves the missing network as the reason for no probe.
    AssignAdIds_ZPK::adsCounter = 1;
    w.Enable(w.Caller(Adspref::Selection));
    EXPECT_EQ(AssignAdIds_ZPK::adsCounter, 2);
    EXPECT_TRUE(w.ping.started.empty());
}

// The rows spell out the order of each sequence by removing networks from the front: 0 is AdMob,
// AppLovin, Vireo; 1 is Vireo, AdMob, AppLovin; 2 is AppLovin, AdMob, Vireo; 3 is AdMob, Vireo,
// AppLovin. With 7 nothing shows even though all three are ready.
TEST(Placements, TheSelectionSequenceChoosesTheChain) {
    struct Case {
        int sequence;
        bool admob, lovin, vireo;  // which have an ad
        Shown want;
    } cases[] = {
        {0, true, true, true, {1, 0, 0}},   {0, false, true, true, {0, 1, 0}},  {0, false, false, true, {0, 0, 1}},
        {1, true, true, true, {0, 0, 1}},   {1, true, true, false, {1, 0, 0}},  {1, false, true, false, {0, 1, 0}},
        {2, true, true, true, {0, 1, 0}},   {2, true, false, true, {1, 0, 0}},  {2, false, false, true, {0, 0, 1}},
        {3, true, true, true, {1, 0, 0}},   {3, false, true, true, {0, 0, 1}},  {3, false, true, false, {0, 1, 0}},
        {7, true, true, true, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        PlacementWorld w;
        // Stored after the scene is open and still effective, so the sequence is read when an ad
        // is requested.
        Prefs::SetInt("selection_ads_sequence", c.sequence);
        w.admob.interstitials[0]->loaded = c.admob;
        w.applovin.interReady = c.lovin;
        w.vireo.videoReady = c.vireo;
        AssignAdIds_ZPK::adsCounter = 1;
        w.Enable(w.Caller(Adspref::Selection));
        EXPECT_EQ(ShownBy(w), c.want) << "sequence " << c.sequence << " admob " << c.admob << " lovin " << c.lovin
                                      << " vireo " << c.vireo;
        EXPECT_EQ(w.holder->interAdsCounter, 2) << "a reachable request counts even when nothing shows";
        // The adapter's start preloads once, so a count of 2 or more means the chain reached
        // AppLovin, found it empty and asked again.
        if (!c.lovin && c.want.lovin == 0 && c.sequence != 7) {
            EXPECT_GE(w.applovin.Count("PreloadInterstitial"), 2) << "an empty AppLovin is asked to preload";
        }
    }
}

// The three placements share one counter, so the turn passes between them: the menu gets Vireo,
// the pause AppLovin, the game end Vireo again. Three requests leave the counter at 4.
TEST(Placements, MenuPauseAndGameEndAlternateVireoThenAppLovinWhateverTheSequence) {
    for (const int sequence : {0, 3}) {
        PlacementWorld w;
        Prefs::SetInt("menu_ads_sequence", sequence);
        Prefs::SetInt("pause_ads_sequence", sequence);
        AssignAdIds_ZPK::adsCounter = 1;
        AdsCaller_ZPK* menu = w.Caller(Adspref::Menu);
        AdsCaller_ZPK* pause = w.Caller(Adspref::GamePause);
        AdsCaller_ZPK* end = w.Caller(Adspref::GameEnd);
        w.Enable(menu);
        EXPECT_EQ(ShownBy(w), (Shown{0, 0, 1})) << sequence;
        w.Enable(pause);
        EXPECT_EQ(ShownBy(w), (Shown{0, 1, 1})) << sequence;
        w.Enable(end);
        EXPECT_EQ(ShownBy(w), (Shown{0, 1, 2})) << sequence;
        EXPECT_EQ(w.holder->videoAdsCounter, 4);
    }
}

// Five placements give five AdMob shows, although the other two networks are ready. The call
// through the holder adds none, because it needs a bound caller.
TEST(Placements, WithShowAdsAbsentOnlyAdMobIsEverShown) {
    PlacementWorld w(false);
    AssignAdIds_ZPK::adsCounter = 1;
    for (Adspref p : {Adspref::Menu, Adspref::Selection, Adspref::GameEnd, Adspref::GamePause, Adspref::JustStatic})
        w.Enable(w.Caller(p));
    w.holder->CallInterstitialAd(Adspref::Selection, true);  // no adCaller bound: nothing
    EXPECT_EQ(ShownBy(w), (Shown{5, 0, 0}));
}

TEST(Placements, AJustStaticCallerNeverReachesAppLovinOrVireo) {
    PlacementWorld w;
    AssignAdIds_ZPK::adsCounter = 1;
    // With AdMob empty, any fallback to the ready networks would show up in the counts.
    w.admob.interstitials[0]->loaded = false;
    w.Enable(w.Caller(Adspref::JustStatic));
    EXPECT_EQ(ShownBy(w), (Shown{0, 0, 0}));
    EXPECT_EQ(w.applovin.Count("PreloadInterstitial"), 1) << "only the adapter's own start";
}

// The enabling rewrites the caller's own type, first to Selection and then to Menu. Sequence 2
// gives AppLovin the first ad; the menu's alternation then begins with Vireo, making the running
// total one each.
TEST(Placements, AOneToOneGameEndCallerFollowsTheSelectionSequenceFirst) {
    PlacementWorld w;
    Prefs::SetInt("selection_ads_sequence", 2);  // AppLovin first
    AssignAdIds_ZPK::adsCounter = 1;
    AdsCaller_ZPK* c = w.Caller(Adspref::GameEnd, true);
    w.Enable(c);
    EXPECT_EQ(c->AdsType, Adspref::Selection);
    EXPECT_EQ(ShownBy(w), (Shown{0, 1, 0}));
    w.Enable(c);
    EXPECT_EQ(c->AdsType, Adspref::Menu) << "then the menu's turn";
    EXPECT_EQ(ShownBy(w), (Shown{0, 1, 1}));
}

TEST(Placements, AFailedProbeShowsAdMobAloneAndDoesNotCount) {
    PlacementWorld w;
    // Replaces the quick replies with 300 ms, beyond the probe's limit of 120. The unchanged
    // counter below means a failed probe does not use up a turn.
    w.ping.replies.assign(20, 300);
    AssignAdIds_ZPK::adsCounter = 1;
    w.Enable(w.Caller(Adspref::Selection));
    EXPECT_EQ(ShownBy(w), (Shown{1, 0, 0}));
    EXPECT_EQ(w.holder->interAdsCounter, 1);
}

// The holder passes its request to the bound caller and overwrites that caller's type, here from
// Menu to Selection. Stored sequence 1 then puts Vireo first. The activation beforehand is what
// raised adsCounter to 1, and the explicit request leaves it there.
TEST(Placements, TheExplicitRequestGoesThroughTheHoldersCaller) {
    PlacementWorld w;
    AdsCaller_ZPK* c = w.Caller(Adspref::Menu);
    c->gameObject()->SetActive(true);  // the skip rule takes this enabling
    w.holder->adCaller = c;
    Prefs::SetInt("selection_ads_sequence", 1);
    w.holder->CallInterstitialAd(Adspref::Selection, false);
    EXPECT_EQ(c->AdsType, Adspref::Selection);
    EXPECT_EQ(ShownBy(w), (Shown{0, 0, 1}));
    EXPECT_EQ(AssignAdIds_ZPK::adsCounter, 1) << "the explicit request is not counted";
}

}  // namespace
}  // namespace ws
