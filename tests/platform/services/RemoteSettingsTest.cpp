/*
 * Checks remote settings from the raw JSON up to the typed reads the game makes. Parse turns
 * bounded text into a map of typed values, a settings object serves its defaults until such a
 * document is delivered, and the desktop version fetches the document from a file or HTTP address.
 * The common rule is that a bad document, a failed fetch or a value of the wrong type leaves the
 * caller's default in force.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/services/RemoteSettings.h"
#include "support/LoopbackHttp.h"
#include "support/TestWorld.h"

namespace ws {
namespace {

TEST(RemoteSettingsDocument, KeepsBoolsWholeNumbersAndTextsAndLeavesOutTheRest) {
    RemoteSettingsDocument doc;
    std::string err;
    ASSERT_TRUE(RemoteSettingsDocument::Parse(
        R"({"showAds": true, "updateCounter": 5, "vireoId": "v-1", "ratio": 0.5, "list": [1], "obj": {},
            "none": null, "huge": 5000000000, "neg": -7})",
        "doc", &doc, &err))
        << err;
    // Nine members go in and four stay. The fraction, list, object and null are dropped, and so is
    // 5000000000, which is above the 2147483647 a 32-bit int can hold; none of them makes Parse
    // fail.
    EXPECT_EQ(doc.values.size(), 4u);
    EXPECT_EQ(std::get<bool>(doc.values.at("showAds")), true);
    EXPECT_EQ(std::get<int>(doc.values.at("updateCounter")), 5);
    EXPECT_EQ(std::get<std::string>(doc.values.at("vireoId")), "v-1");
    EXPECT_EQ(std::get<int>(doc.values.at("neg")), -7);
}

TEST(RemoteSettingsDocument, RefusesWhatItCannotBoundWithOneLineNamingTheSource) {
    // Blank text is not valid JSON either, so the expected "larger than" message shows that the
    // size is reported ahead of the syntax.
    const std::string big(RemoteSettingsDocument::kMaxBytes + 1, ' ');
    std::string manyKeys = "{";
    // The loop includes its upper bound, so it writes kMaxKeys + 1 distinct keys, k0, k1 and so
    // on, which is one too many. The text and key below also exceed their limits by one.
    for (size_t i = 0; i <= RemoteSettingsDocument::kMaxKeys; ++i) manyKeys += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
    manyKeys += "}";
    const std::string longText = R"({"a": ")" + std::string(RemoteSettingsDocument::kMaxStringLength + 1, 'x') + "\"}";
    const std::string longKey = "{\"" + std::string(RemoteSettingsDocument::kMaxKeyLength + 1, 'k') + "\": 1}";
    struct Case {
        std::string text;
        const char* mentions;
    } cases[] = {
        {"{ nope", "not valid JSON"}, {"[1]", "top level"}, {"7", "top level"},  {big, "larger than"},
        {manyKeys, "keys"},           {longText, "longer"}, {longKey, "longer"}, {R"({"": 1})", "empty"},
    };
    for (const Case& c : cases) {
        RemoteSettingsDocument doc;
        // An entry from before the call, to show that Parse leaves its output alone when it
        // refuses.
        doc.values["kept"] = 1;
        std::string err;
        EXPECT_FALSE(RemoteSettingsDocument::Parse(c.text, "remote.json", &doc, &err)) << c.mentions;
        // Searching backwards from position 0 can only match at the start, so this tests for a
        // prefix.
        EXPECT_EQ(err.rfind("remote.json: ", 0), 0u) << err;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
        EXPECT_EQ(doc.values.size(), 1u) << "a refused document changes nothing";
    }
}

TEST(RemoteSettings, ReadsGiveDefaultsUntilDeliveredAndForMissingOrMistypedKeys) {
    ScriptedRemoteSettings remote;
    remote.Set("showAds", true);
    remote.Set("updateCounter", 3);
    remote.Set("LovinID", std::string("k"));
    // The values are set but not yet delivered, so the reads still give the defaults.
    EXPECT_FALSE(remote.GetBool("showAds", false));
    EXPECT_EQ(remote.GetInt("updateCounter", 0), 0);
    remote.Deliver();
    EXPECT_TRUE(remote.GetBool("showAds", false));
    EXPECT_EQ(remote.GetInt("updateCounter", 0), 3);
    EXPECT_EQ(remote.GetString("LovinID", "d"), "k");
    EXPECT_EQ(remote.GetInt("showAds", 9), 9) << "a bool is not a number";
    EXPECT_EQ(remote.GetString("updateCounter", "d"), "d");
    EXPECT_EQ(remote.GetInt("absent", 4), 4);
}

TEST(RemoteSettings, WithoutAServiceEveryReadIsItsDefault) {
    // Current still returns a usable object after this, so callers need no null check.
    RemoteSettings::SetCurrent(nullptr);
    EXPECT_FALSE(RemoteSettings::Current()->delivered());
    EXPECT_EQ(RemoteSettings::Current()->GetInt("updateCounter", 0), 0);
    EXPECT_FALSE(RemoteSettings::Current()->GetBool("showAds", false));
}

TEST(DesktopRemoteSettings, FetchesAFileDocumentOnItsWorker) {
    const std::string dir = test::FreshDir("remote");
    std::ofstream(dir + "/r.json") << R"({"updateCounter": 2, "showAds": true})";
    // The reads follow directly, without a wait, so with true as the second argument the fetch has
    // to be over when the constructor returns.
    DesktopRemoteSettings remote("file://" + dir + "/r.json", true);
    EXPECT_TRUE(remote.delivered());
    EXPECT_EQ(remote.GetInt("updateCounter", 0), 2);
    EXPECT_TRUE(remote.GetBool("showAds", false));
}

TEST(DesktopRemoteSettings, AFailedFetchLeavesTheDefaults) {
    const std::string dir = test::FreshDir("remote-bad");
    std::ofstream(dir + "/broken.json") << R"({"updateCounter": )";
    // In turn: a file that does not exist, JSON cut off after the colon, a scheme that is not
    // fetched, and no address.
    for (const std::string& address : {"file://" + dir + "/none.json", "file://" + dir + "/broken.json",
                                      std::string("ftp://127.0.0.1/r.json"), std::string("")}) {
        DesktopRemoteSettings remote(address, true);
        EXPECT_FALSE(remote.delivered()) << address;
        EXPECT_EQ(remote.GetInt("updateCounter", 0), 0) << address;
    }
}

TEST(DesktopRemoteSettings, FetchesOverHttpFromALoopbackServer) {
    test::LoopbackHttp server("200 OK", R"({"updateCounter": 7})", 1);
    ASSERT_TRUE(server.ok());
    DesktopRemoteSettings remote(server.url("/config.json"), true);
    EXPECT_EQ(remote.GetInt("updateCounter", 0), 7);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].rfind("GET /config.json ", 0), 0u);
}

TEST(DesktopRemoteSettings, AnHttpErrorOrAnOversizedBodyIsRefused) {
    {
        // The body is a valid document on purpose: if the status were ignored, the read below
        // would give 7 instead of 0.
        test::LoopbackHttp server("500 Internal Server Error", R"({"updateCounter": 7})", 1);
        DesktopRemoteSettings remote(server.url(), true);
        EXPECT_EQ(remote.GetInt("updateCounter", 0), 0);
    }
    {
        test::LoopbackHttp server("200 OK", std::string(RemoteSettingsDocument::kMaxBytes + 10, ' '), 1);
        DesktopRemoteSettings remote(server.url(), true);
        EXPECT_FALSE(remote.delivered());
    }
}

}  // namespace
}  // namespace ws
