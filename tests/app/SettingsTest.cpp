/*
 * Reads settings from JSON, the shipped file through Load and short texts through Parse, and
 * checks the values that come out. Values in a good text replace the built-in defaults, and keys
 * it leaves out keep them. A bad text makes the call return false with an error naming the file
 * and, where one is at fault, the key, and leaves the object as it was. Four of the addresses must
 * also point to local files or the loopback, both in the shipped file and in the defaults.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/services/Settings.h"

namespace ws {
namespace {

// Looks only at the text and resolves nothing, so a host name such as localhost does not pass. The
// bare addresses are compared whole because probeAddress holds an address without a scheme.
bool LocalOnly(const std::string& address) {
    return address.rfind("file://", 0) == 0 || address == "127.0.0.1" || address == "::1" ||
           address.rfind("http://127.", 0) == 0;
}

TEST(Settings, ShippedFileLoadsAndReachesOnlyLoopbackOrFiles) {
    Settings s;
    std::string err;
    ASSERT_TRUE(s.Load(WS_SOURCE_DIR "/assets/settings.json", "/game/assets", &err)) << err;
    EXPECT_EQ(s.productName(), "Whisker Salon");
    EXPECT_EQ(s.loadingScreenLink(), "file:///game/assets/samples/promo.json");
    EXPECT_EQ(s.gifAdsDropboxLink(), "file:///game/assets/samples/gif_promo.json");
    // Taking these addresses compiles only because the getters return references to strings; one
    // that returned by value would break this loop.
    for (const std::string* a : {&s.loadingScreenLink(), &s.gifAdsDropboxLink(), &s.probeAddress(),
                                 &s.remoteSettingsLink()})
        EXPECT_TRUE(LocalOnly(*a)) << *a;
    EXPECT_EQ(s.remoteSettingsLink(), "file:///game/assets/samples/remote_settings.json");
    EXPECT_EQ(s.analyticsCollector(), "") << "no collector by default: the events stay in the file";
    EXPECT_EQ(s.rates_us(), s.storeAppDetailsPrefix() + s.applicationId());
    EXPECT_NE(s.storeAppDetailsPrefix().find("/store/apps/details"), std::string::npos);
    // The application id is appended directly, so the prefix has to end with the open "?id="
    // parameter.
    EXPECT_EQ(s.storeAppDetailsPrefix().substr(s.storeAppDetailsPrefix().size() - 4), "?id=");
    EXPECT_FALSE(s.LovinID().empty());
    EXPECT_FALSE(s.TestingInEditor());
}

TEST(Settings, BuiltInDefaultsAreLocalToo) {
    Settings s;
    // An empty object is valid input and leaves the defaults in place.
    ASSERT_TRUE(s.Parse("{}", "empty.json", "/a", nullptr));
    for (const std::string* a : {&s.loadingScreenLink(), &s.gifAdsDropboxLink(), &s.probeAddress(),
                                 &s.remoteSettingsLink()})
        EXPECT_TRUE(LocalOnly(*a)) << *a;
    EXPECT_TRUE(s.analyticsCollector().empty());
}

TEST(Settings, AFileOverridesOnlyWhatItNames) {
    Settings s;
    ASSERT_TRUE(s.Parse(R"({"applicationId": "org.example.x", "ads": {"bannerType": 2,
        "sequences": {"rewarded_ads_sequence": 3}}, "testing": {"TestingInEditor": true}})",
                        "s.json", "/a", nullptr));
    EXPECT_EQ(s.applicationId(), "org.example.x");
    EXPECT_EQ(s.bannerType(), 2);
    EXPECT_EQ(s.rewarded_ads_sequence(), 3);
    EXPECT_TRUE(s.TestingInEditor());
    // The text does not name productName, so the default is still there.
    EXPECT_EQ(s.productName(), "Whisker Salon");
    // The link follows the application id that was just overridden.
    EXPECT_EQ(s.rates_us(), s.storeAppDetailsPrefix() + "org.example.x");
    // The id is percent-encoded: blank to %20, & to %26, = to %3D. Left as they are, & and = would
    // be read as the start of another query parameter.
    EXPECT_EQ(s.StoreLink("a b&c=d"), s.storeAppDetailsPrefix() + "a%20b%26c%3Dd");
}

TEST(Settings, ABadFileIsOneErrorNamingFileAndKeyAndChangesNothing) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // The big numbers test separate edges. 5000000000 fits 64 bits but not a 32-bit int.
    // 9223372036854775808 is 2^63, one more than a signed 64-bit integer holds.
    // 18446744073709551615 is 2^64 - 1, which would wrap to -1 if it were converted to signed
    // before the range check. The javascript case needs the R"x( delimiter because its text
    // contains )" and would end a plain raw string early.
    const Case cases[] = {
        {"{ not json", "not valid JSON"},
        {"[1, 2]", "top level"},
        {R"({"productName": 7})", "key \"productName\" must be a string"},
        {R"({"ads": {"bannerType": "big"}})", "key \"ads.bannerType\" must be a whole number"},
        {R"({"ads": {"bannerType": 1.5}})", "key \"ads.bannerType\""},
        {R"({"ads": {"showBanner": 5000000000}})", "key \"ads.showBanner\" is out of range"},
        {R"({"testing": {"logOn": 1}})", "key \"testing.logOn\" must be true or false"},
        {R"({"ads": {"sequences": {"menu_ads_sequence": null}}})", "ads.sequences.menu_ads_sequence"},
        {R"({"ads": {"bannerType": 18446744073709551615}})", "key \"ads.bannerType\" is out of range"},
        {R"({"ads": {"bannerType": 9223372036854775808}})", "key \"ads.bannerType\" is out of range"},
        {R"({"links": "x"})", "key \"links\" must be an object"},
        {R"({"ads": [1]})", "key \"ads\" must be an object"},
        {R"({"ads": {"sequences": 3}})", "key \"ads.sequences\" must be an object"},
        {R"x({"links": {"privacypolicy": "javascript:alert(1)"}})x", "key \"links.privacypolicy\" must be an http or https"},
        {R"({"links": {"storeAppDetails": "file:///etc/passwd?id="}})", "key \"links.storeAppDetails\" must be an http or https"},
        {R"({"links": {"moreGames": ""}})", "key \"links.moreGames\""},
        {R"({"links": {"gifAdsDropboxLink": "ftp://127.0.0.1/x.json"}})", "must be an http, https or file address"},
        {R"({"network": {"probeAddress": "dns.example"}})", "key \"network.probeAddress\" must be an IPv4"},
        {R"({"network": {"reachability": "wifi"}})", "key \"network.reachability\""},
        {R"({"network": {"probe": "ping"}})", "key \"network.probe\" must be \"auto\" or \"echo\""},
        {R"({"links": {"remoteSettings": "ftp://127.0.0.1/x"}})", "key \"links.remoteSettings\""},
        {R"({"links": {"analyticsCollector": "file:///tmp/x"}})", "key \"links.analyticsCollector\""},
        {R"({"ads": {"simulation": {"admob": "fill,maybe"}}})", "key \"ads.simulation.admob\""},
        {R"({"ads": {"simulation": {"vireo": ""}}})", "key \"ads.simulation.vireo\""},
        {R"({"ads": {"simulation": {"applovin": "fill,"}}})", "key \"ads.simulation.applovin\""},
        {R"({"ads": {"simulation": {"latencyMs": -1}}})", "key \"ads.simulation.latencyMs\""},
        {R"({"ads": {"simulation": {"adSeconds": 0}}})", "key \"ads.simulation.adSeconds\""},
    };
    for (const Case& c : cases) {
        Settings s;
        std::string err;
        // A good text goes in first, so the last check in the loop can tell values left alone from
        // values reset to the defaults.
        ASSERT_TRUE(s.Parse(R"({"applicationId": "changed"})", "ok.json", "/a", &err)) << err;
        EXPECT_FALSE(s.Parse(c.text, "bad.json", "/a", &err)) << c.text;
        // The name passed to Parse is used only for messages here; no file of that name is opened.
        EXPECT_EQ(err.rfind("bad.json: ", 0), 0u) << err;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << "got: " << err;
        EXPECT_EQ(s.applicationId(), "changed") << "a bad file must leave the loaded values";
    }
}

TEST(Settings, TheSdkKeyNeverReachesAnError) {
    Settings s;
    std::string err;
    // An array where a string is expected forces a type error on the key itself. The message may
    // give the path ads.LovinID but must not quote the offending value, since errors tend to end
    // up in logs.
    EXPECT_FALSE(s.Parse(R"({"ads": {"LovinID": ["secret-key-123"]}})", "s.json", "/a", &err));
    EXPECT_EQ(err.find("secret-key-123"), std::string::npos);
    EXPECT_NE(err.find("ads.LovinID"), std::string::npos);
}

TEST(Settings, AMissingFileNamesIt) {
    Settings s;
    std::string err;
    EXPECT_FALSE(s.Load("/nonexistent/dir/settings.json", "/a", &err));
    // The full path has to appear, not just the file name, so that a wrong folder can be spotted
    // from the message.
    EXPECT_NE(err.find("/nonexistent/dir/settings.json"), std::string::npos);
}

}  // namespace
}  // namespace ws
