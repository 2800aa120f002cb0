/*
 * Checks ParseCommandLine and ParseDateTime as plain functions, without starting the game. The
 * cases cover a full set of options, the defaults, rejected input with its error text, the help
 * switch and the conversion of dates to seconds. Dates in the option tests are compared through
 * ParseDateTime, whose own numbers are pinned down in the last test.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace ws {
namespace {

TEST(CommandLine, AcceptsEveryOption) {
    Options o;
    std::string err;
    ASSERT_TRUE(ParseCommandLine({"--headless", "--script", "a.script", "--data-dir", "d", "--assets", "as",
                                  "--settings", "s.json", "--seed", "42", "--size", "600x1000", "--shots", "sh",
                                  "--date", "2027-03-04 05:06:07"},
                                 o, &err))
        << err;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "a.script");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.assetsDir, "as");
    EXPECT_EQ(o.settings, "s.json");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.width, 600);
    EXPECT_EQ(o.height, 1000);
    EXPECT_EQ(o.shotsDir, "sh");
    EXPECT_EQ(o.date, *ParseDateTime("2027-03-04 05:06:07"));
}

TEST(CommandLine, DefaultsAreTheDocumentedOnes) {
    Options o;
    // The error pointer may be null when the caller does not want the text.
    ASSERT_TRUE(ParseCommandLine({}, o, nullptr));
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.seed, 1u);
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    EXPECT_EQ(o.shotsDir, "out");
    EXPECT_EQ(o.date, *ParseDateTime("2026-01-01 10:00:00"));
}

TEST(CommandLine, RejectsBadOptionsNamingThem) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // Some rows have the right shape but an impossible value: a width of 0 in 0x960, the 30th of
    // February, hour 24.
    const Case cases[] = {
        {{"--frobnicate"}, "--frobnicate"},
        {{"--script"}, "--script needs a value"},
        {{"--seed", "x1"}, "--seed"},
        {{"--seed", "-3"}, "--seed"},
        {{"--size", "540"}, "--size"},
        {{"--size", "0x960"}, "--size"},
        {{"--size", "540x960x2"}, "--size"},
        {{"--date", "2026-01-01"}, "--date"},
        {{"--date", "2026-02-30 10:00:00"}, "--date"},
        {{"--date", "2026-01-01 24:00:00"}, "--date"},
        {{"--headless"}, "--headless needs --script"},
    };
    for (const Case& c : cases) {
        Options o;
        std::string err;
        EXPECT_FALSE(ParseCommandLine(c.args, o, &err)) << c.args[0];
        EXPECT_NE(err.find(c.mentions), std::string::npos) << "got: " << err;
    }
}

TEST(CommandLine, HelpNeedsNothingElse) {
    Options o;
    // The same --headless without a script is an error in the table above; --help lifts that
    // demand.
    ASSERT_TRUE(ParseCommandLine({"--headless", "--help"}, o, nullptr));
    EXPECT_TRUE(o.help);
}

TEST(CommandLine, DatesCountFromTheEpochWithoutAZone) {
    EXPECT_EQ(ParseDateTime("1970-01-01 00:00:00"), 0);
    // 56 years of 365 days plus 14 leap days make 20454 days, times 86400 seconds.
    EXPECT_EQ(ParseDateTime("2026-01-01 00:00:00"), 1767225600);
    EXPECT_EQ(ParseDateTime("2024-02-29 12:30:15"), 1709209815);
    // 2023 is no leap year, so the day does not exist and the result is empty rather than the 1st
    // of March.
    EXPECT_EQ(ParseDateTime("2023-02-29 12:30:15"), std::nullopt);
}

}  // namespace
}  // namespace ws
