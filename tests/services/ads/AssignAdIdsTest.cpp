/*
 * Checks the holder of the ad settings: the retention event, the choice between scene, stored and
 * remote values, the banner calls and the analytics helper. Values pass through three stages: the
 * scene sets fields, the start overrides them from preferences, and a single step three seconds
 * later may copy newer remote values into preferences. That copy leaves the ad units and the key
 * of the current run alone, so it shows at the next start. Tests therefore store preferences
 * before opening the scene and advance the clock past three seconds to see the copy.
 */
#include <gtest/gtest.h>

#include "game/flow/Keys.h"
#include "platform/storage/Preferences.h"
#include "services/ads/AdsWorld.h"
#include "services/ads/StartDate.h"

namespace ws {
namespace {

using test::AdsWorld;

// 2026-01-01 00:00:00 UTC, the test world's first frame.
const int64_t kWorldStart = startdate::FromUnixSeconds(1767225600);

// Returns the value of the first retention event, even if a second holder has sent another. The
// "(none)" result keeps a missing event apart from a real "0".
std::string Retention(const AdsWorld& w) {
    for (const auto& e : w.analytics.events)
        if (e.name == "Self Retention") return e.parameters.at(0).value;
    return "(none)";
}

// The first launch stores the present moment and then measures from it, so the difference is zero
// and the event is still sent.
TEST(AssignAdIds, FirstLaunchStoresTheMomentAndSendsAboutZeroDays) {
    AdsWorld w;
    w.OpenWithManager();
    ASSERT_TRUE(keys::StartDate.Exists());
    const std::string stored = keys::StartDate.Get();
    EXPECT_EQ(stored[0], '-') << "the local-time mark makes it negative: " << stored;
    // Decode gives the moment without the local-time mark, which is why a negative stored number
    // equals the plain start value.
    EXPECT_EQ(startdate::Decode(stored), kWorldStart);
    ASSERT_EQ(w.analytics.events.size(), 1u);
    EXPECT_EQ(w.analytics.events[0].name, "Self Retention");
    ASSERT_EQ(w.analytics.events[0].parameters.size(), 1u);
    EXPECT_EQ(w.analytics.events[0].parameters[0].name, "AssignAdIds");
    EXPECT_EQ(Retention(w), "0");
    EXPECT_TRUE(w.Logged("oldDate: 2026-01-01 00:00:00"));
    EXPECT_TRUE(w.Logged("Date : 2026-01-01 00:00:00"));
    EXPECT_TRUE(w.Logged("Difference: 00:00:00 : Days : 0"));
}

// The event carries the fraction while the log's day count is cut to whole days: 36 hours are sent
// as "1.5" and logged as 1 day and 12 hours.
TEST(AssignAdIds, ALaterLaunchSendsTheFractionalDaysSinceTheFirst) {
    AdsWorld w;
    // Evaluated from the left: three days of ticks divided by two gives 1.5 days. Written as a
    // factor of (3 / 2), integer division would make it one day.
    Prefs::SetString("StartDate", startdate::Encode(kWorldStart - startdate::kTicksPerDay * 3 / 2));
    w.OpenWithManager();
    EXPECT_EQ(Retention(w), "1.5");
    EXPECT_TRUE(w.Logged("Difference: 1.12:00:00 : Days : 1"));
}

// The samples fail in different ways: "12abc" begins with digits but does not end with them, the
// twenty-digit number exceeds 64 bits, and "-1" reads as a number yet is refused as a date. Each
// is replaced by the present moment, so the retention restarts at 0.
TEST(AssignAdIds, ADamagedStartDateIsReplacedAndTheRestOfTheStartStillRuns) {
    for (const char* damaged : {"yesterday", "", "12abc", "99999999999999999999", "-1"}) {
        AdsWorld w;
        Prefs::SetString("StartDate", damaged);
        w.OpenWithManager();
        EXPECT_EQ(startdate::Decode(keys::StartDate.Get()), kWorldStart) << damaged;
        EXPECT_EQ(Retention(w), "0") << damaged;
        EXPECT_TRUE(w.Logged("is not a stored date")) << damaged;
        // The network start and the rating text are checked because an exception escaping from the
        // date handling would have cut them off.
        EXPECT_EQ(w.vireo.initializations, 1) << "the network still starts after \"" << damaged << "\"";
        EXPECT_FALSE(w.holder->rates_us.empty());
    }
}

// Stored values win key by key, so a missing one leaves just that field at its scene value. The
// AppLovin key is different: the effective key goes into a static, and the field keeps what the
// scene gave it.
TEST(AssignAdIds, CreationLoadsStoredIdsAndStartsVireoWithTheStoredGameId) {
    AdsWorld w;
    Prefs::SetString("admobBanner", "banner-stored");
    Prefs::SetString("LovinID", "lovin-stored");
    Prefs::SetString("vireoId", "vireo-stored");
    Prefs::SetInt("banner_type", 2);
    Prefs::SetInt("show_banner", 0);
    w.OpenWithManager();
    EXPECT_EQ(w.holder->admobBanner, "banner-stored");
    EXPECT_EQ(w.holder->admobInterstial, "inter-scene") << "nothing stored: the scene's value stays";
    EXPECT_EQ(AssignAdIds_ZPK::_lovinid, "lovin-stored");
    EXPECT_EQ(w.holder->LovinID, "lovin-scene") << "the field itself is not changed";
    EXPECT_EQ(w.holder->bannerType, BannerType::Smart_Banner);
    EXPECT_EQ(w.holder->showBanner, ShowBannerEnum::hideBanner);
    EXPECT_EQ(w.vireo.gameId, "vireo-stored");
    EXPECT_FALSE(w.vireo.testMode);
    EXPECT_EQ(AssignAdIds_ZPK::instance.get(), w.holder);
    EXPECT_EQ(AssignAdIds_ZPK::adsCounter, 0);
    EXPECT_EQ(w.applovin.calls.front(), "SetSdkKey:lovin-stored") << "the adapter reads the effective key";
}

// A copy needs a remote counter strictly above the stored one: 3 against 3 and 5 against 3 do
// nothing, 3 against 5 copies. With nothing stored, a remote 1 is already higher, but when both
// are missing there is no copy.
TEST(AssignAdIds, TheRemoteCopyHappensThreeSecondsAfterCreationWhenTheVersionRises) {
    struct Case {
        int stored;   // -1: none stored
        int remote;   // -1: the remote set has no counter
        bool copies;
    } cases[] = {{-1, -1, false}, {3, 3, false}, {5, 3, false}, {3, 5, true}, {-1, 1, true}};
    for (const Case& c : cases) {
        AdsWorld w;
        if (c.stored >= 0) Prefs::SetInt("updateCounter", c.stored);
        if (c.remote >= 0) w.remote.Set("updateCounter", c.remote);
        w.remote.Set("pause_ads_sequence", 2);
        w.remote.Set("admobInterstial", std::string("inter-remote"));
        // Setting a value only prepares it; the holder sees it after delivery, as the test with
        // late values shows.
        w.remote.Deliver();
        w.OpenWithManager();
        // Opening has already used one frame, so this stops a little short of three seconds and
        // the 0.2 seconds below carry the clock across the limit.
        w.world().Seconds(2.9f);
        EXPECT_FALSE(Prefs::HasKey("pause_ads_sequence")) << "not before three seconds";
        w.world().Seconds(0.2f);
        EXPECT_EQ(Prefs::HasKey("pause_ads_sequence"), c.copies) << c.stored << " vs " << c.remote;
        // The remaining checks concern copied values and would fail for rows where nothing is
        // written.
        if (!c.copies) continue;
        EXPECT_EQ(Prefs::GetInt("updateCounter", 0), c.remote);
        EXPECT_EQ(Prefs::GetInt("pause_ads_sequence", 0), 2);
        EXPECT_EQ(Prefs::GetString("admobInterstial", ""), "inter-remote");
        EXPECT_EQ(w.holder->admobInterstial, "inter-scene") << "this run keeps its ad units";
    }
}

// Only Show_CB and LovinID have remote values here, so the other eleven keys show that a missing
// remote value is filled from the holder. Every key exists afterwards, and the version counter is
// stored in addition to the thirteen.
TEST(AssignAdIds, ACopyWritesAllThirteenKeysWithTheHoldersDefaultsForMissingOnes) {
    AdsWorld w;
    Prefs::SetInt("updateCounter", 3);
    w.remote.Set("updateCounter", 5);
    w.remote.Set("Show_CB", 1);
    w.remote.Set("LovinID", std::string("lovin-remote"));
    w.remote.Deliver();
    w.OpenWithManager();
    w.world().Seconds(3.1f);
    EXPECT_EQ(Prefs::GetInt("updateCounter", 0), 5);
    for (const char* k : {"pause_ads_sequence", "menu_ads_sequence", "selection_ads_sequence", "gameEnd_ads_sequence",
                          "rewarded_ads_sequence", "show_banner", "banner_type", "Show_CB", "admobBanner",
                          "admobInterstial", "admobRewarded", "vireoId", "LovinID"})
        EXPECT_TRUE(Prefs::HasKey(k)) << k;
    EXPECT_EQ(Prefs::GetInt("rewarded_ads_sequence", -1), 4) << "absent remotely: the holder's value";
    EXPECT_EQ(Prefs::GetString("vireoId", ""), "vireo-scene");
    EXPECT_EQ(Prefs::GetString("LovinID", ""), "lovin-remote");
    EXPECT_EQ(Prefs::GetInt("show_banner", -1), 1);
    EXPECT_TRUE(w.holder->CB_Promotion);
    EXPECT_EQ(AssignAdIds_ZPK::_lovinid, "lovin-scene") << "the new key takes effect at the next start";
}

// The values are set but not delivered when the three seconds end, so the check finds no counter.
// It is made once: five more seconds after delivery bring no second attempt, although 2 would beat
// an empty store.
TEST(AssignAdIds, RemoteValuesThatArriveAfterTheCopyWaitForTheNextStart) {
    AdsWorld w;
    w.remote.Set("updateCounter", 2);
    w.OpenWithManager();
    w.world().Seconds(3.1f);
    w.remote.Deliver();
    w.world().Seconds(5);
    EXPECT_FALSE(Prefs::HasKey("updateCounter"));
}

// Traces one view through its counters. Requests show it twice, the hide and show pair adds one of
// each, and with the switch off both calls destroy it, giving 2 destroys while shows stay at 3.
TEST(AssignAdIds, BannerOperationsFollowTheBannerSwitch) {
    AdsWorld w;
    w.OpenWithManager();
    w.holder->ShowBanner();  // no view yet: nothing
    w.holder->HideBanner();
    w.holder->DestoryBanner();
    EXPECT_TRUE(w.admob.banners.empty());
    w.holder->RequestBanner();
    ASSERT_EQ(w.admob.banners.size(), 1u);
    auto& b = *w.admob.banners[0];
    EXPECT_EQ(b.shows, 1);
    w.holder->RequestBanner();
    EXPECT_EQ(w.admob.banners.size(), 1u) << "an existing view is shown again, not made anew";
    EXPECT_EQ(b.shows, 2);
    w.holder->HideBanner();
    w.holder->ShowBanner();
    EXPECT_EQ(b.hides, 1);
    EXPECT_EQ(b.shows, 3);
    w.holder->showBanner = ShowBannerEnum::hideBanner;
    w.holder->ShowBanner();
    w.holder->HideBanner();
    EXPECT_EQ(b.destroys, 2) << "with the switch off, show and hide destroy the view";
    EXPECT_EQ(b.shows, 3);
    // Emptied so that the next request would have to create a view. With a view still in the slot,
    // an unchanged list would prove nothing about the switch.
    IntitializeAdmobAds_ZPK::bannerView.reset();
    w.holder->RequestBanner();
    EXPECT_EQ(w.admob.banners.size(), 1u) << "the switch off asks for nothing";
}

// Event 0 is the retention event sent while opening, so the two calls made here are found at
// positions 1 and 2.
TEST(AssignAdIds, SendAnalyticsCarriesExactlyTheParameterItIsGiven) {
    AdsWorld w;
    w.OpenWithManager();
    w.holder->SendAnalytics("Tap", "Where", "menu");
    w.holder->SendAnalytics("Plain");
    ASSERT_EQ(w.analytics.events.size(), 3u);
    EXPECT_EQ(w.analytics.events[1].parameters, (std::vector<AnalyticsParameter>{{"Where", "menu"}}));
    EXPECT_TRUE(w.analytics.events[2].parameters.empty());
}

// The newest holder takes the slot, unlike the connectivity probe, where the first live one keeps
// it. Outside a scene build the creation runs inside AddComponent, so the results can be checked
// without a frame.
TEST(AssignAdIds, ALaterHolderRegistersAndResetsTheCounter) {
    AdsWorld w;
    w.OpenWithManager();
    AssignAdIds_ZPK::adsCounter = 5;
    auto* second = GameObject::Create("Second")->AddComponent<AssignAdIds_ZPK>();
    EXPECT_EQ(AssignAdIds_ZPK::instance.get(), second);
    EXPECT_EQ(AssignAdIds_ZPK::adsCounter, 0);
    EXPECT_EQ(w.analytics.events.size(), 2u) << "the whole creation runs again";
}

}  // namespace
}  // namespace ws
