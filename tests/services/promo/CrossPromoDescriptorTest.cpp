/*
 * Feeds JSON texts to the promotion descriptor and to the reader, and checks what is accepted,
 * defaulted or refused. Members that are absent or of no use fall back to zero or empty, while a
 * broken list refuses the whole text. JsonReader is also tested by itself for its limits on size
 * and depth.
 */
#include <gtest/gtest.h>

#include "platform/services/JsonReader.h"
#include "services/promo/CrossPromoDescriptor.h"

using namespace ws;

namespace {

// Entries with this id are left out of Items, though AppsCount still includes them.
constexpr const char* kSelf = "com.whiskersalon.game";

TEST(CrossPromoDescriptor, ReadsVersionAndAppsAndLeavesTheRunningAppOut) {
    auto d = CrossPromoDescriptor::Parse(R"({"Version": 3, "AppsList-iOS": [{"Id": "ios"}], "Other": 1,
        "AppsList-Android": [{"AppTitle": "A", "IconUrl": "a.png", "Id": "com.a"},
                             {"Id": "com.whiskersalon.game", "IconUrl": "self.png"},
                             {"IconUrl": "b.png", "Id": "com.b", "AppTitle": 5}]})",
                                         kSelf);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Version, 3);
    EXPECT_EQ(d->AppsCount, 3);  // the running app is counted...
    ASSERT_EQ(d->Items.size(), 2u);  // ...but never listed, and the next one moves up
    EXPECT_EQ(d->Items[0].AppTitle, "A");
    EXPECT_EQ(d->Items[1].Id, "com.b");
    EXPECT_EQ(d->Items[1].IconUrl, "b.png");
    EXPECT_FALSE(d->Items[1].AppTitle);  // not a text: absent
}

TEST(CrossPromoDescriptor, AbsentMembersReadAsZeroAndEmpty) {
    struct Case {
        // Version accepts digits in a string ("12" gives 12) and drops a fraction (2.9 gives 2).
        // Null, other text and a number too large for an int give 0 without refusing the
        // descriptor. An empty object in the list still counts as an app.
        const char* json;
        int version;
        int count;
    } cases[] = {
        {"{}", 0, 0},
        {R"({"Version": 4})", 4, 0},
        {R"({"Version": "12", "AppsList-Android": []})", 12, 0},
        {R"({"Version": 2.9, "AppsList-Android": [{}]})", 2, 1},
        {R"({"Version": null})", 0, 0},
        {R"({"Version": 99999999999})", 0, 0},
        {R"({"Version": "new"})", 0, 0},
        {R"({"Id": "x", "appslist-android": [{}]})", 0, 0},  // names are case-sensitive
    };
    for (const Case& c : cases) {
        auto d = CrossPromoDescriptor::Parse(c.json, kSelf);
        ASSERT_TRUE(d) << c.json;
        EXPECT_EQ(d->Version, c.version) << c.json;
        EXPECT_EQ(d->AppsCount, c.count) << c.json;
    }
}

TEST(CrossPromoDescriptor, RefusesWhatIsNotADescriptor) {
    std::string many = R"({"AppsList-Android": [)";
    // The loop runs up to and including kMaxApps, so the list is one entry longer than allowed.
    for (int i = 0; i <= CrossPromoDescriptor::kMaxApps; ++i) many += std::string(i ? "," : "") + "{}";
    many += "]}";
    // A missing list is fine, but one that is not an array, or that holds a single entry which is
    // not an object, makes the whole text invalid.
    const char* cases[] = {
        "<html><body>404 Not Found</body></html>",
        "",
        "[1, 2]",
        R"({"Version": 2, "AppsList-Android": {"Id": "x"}})",
        R"({"AppsList-Android": [1]})",
        R"({"AppsList-Android": [{"Id": "x"}, "y"]})",
        R"({"Version": 2, "AppsList-Android": [)",
    };
    for (const char* json : cases) {
        std::string error;
        EXPECT_FALSE(CrossPromoDescriptor::Parse(json, kSelf, &error)) << json;
        EXPECT_FALSE(error.empty()) << json;
    }
    EXPECT_FALSE(CrossPromoDescriptor::Parse(many, kSelf));
    EXPECT_FALSE(CrossPromoDescriptor::Parse(std::string(CrossPromoDescriptor::kMaxBytes + 1, ' '), kSelf));
}

TEST(JsonReader, BoundsDepthAndSize) {
    std::string error;
    // The limits are 64 bytes and 3 levels; three nested arrays are just within them and four are
    // not.
    EXPECT_TRUE(JsonReader::Parse("[[[1]]]", &error, {64, 3}));
    EXPECT_FALSE(JsonReader::Parse("[[[[1]]]]", &error, {64, 3}));
    EXPECT_NE(error.find("nested deeper"), std::string::npos);
    // 65 spaces and a digit make 66 bytes, so the size limit applies although the value itself
    // would be valid.
    EXPECT_FALSE(JsonReader::Parse(std::string(65, ' ') + "1", &error, {64, 3}));
    EXPECT_NE(error.find("larger than 64"), std::string::npos);
    // With the default limits, a very deep text has to end in a refusal instead of using up the
    // stack.
    EXPECT_FALSE(JsonReader::Parse(std::string(100000, '['), &error));
}

}  // namespace
