/*
 * Checks how a start moment, counted in ticks of a ten-millionth of a second, is turned into text
 * and back, and how dates, spans and numbers are printed. Encode and Decode have to be inverses
 * from 0 to kMaxTicks, and text outside the accepted form gives no value.
 */
#include <gtest/gtest.h>

#include "services/ads/StartDate.h"

namespace ws {
namespace {

using namespace startdate;

TEST(StartDate, EncodesWithTheLocalMarkAndReadsBack) {
    const int64_t t = FromUnixSeconds(1767225600);  // 2026-01-01 00:00 UTC
    const std::string text = Encode(t);
    // The mark is the top bit, which makes the signed number negative; hence the leading minus
    // sign.
    EXPECT_EQ(text, std::to_string(static_cast<int64_t>(static_cast<uint64_t>(t) | 0x8000000000000000ULL)));
    EXPECT_EQ(text[0], '-');
    EXPECT_EQ(Decode(text), t);
    EXPECT_EQ(Decode(Encode(0)), 0);
    EXPECT_EQ(Decode(Encode(kMaxTicks)), kMaxTicks);
    // A moment before year 1 in UTC is stored with 2^62 added, and read back as no moment at all.
    EXPECT_EQ(static_cast<uint64_t>(std::stoll(Encode(-kTicksPerSecond))) & 0x3FFFFFFFFFFFFFFFULL,
              static_cast<uint64_t>(0x4000000000000000LL - kTicksPerSecond));
    EXPECT_FALSE(Decode(Encode(-kTicksPerSecond)));
}

TEST(StartDate, RefusesWhatIsNotASixtyFourBitNumberOrAMoment) {
    // The two 19-digit numbers ending in 808 and 809 lie just outside the signed 64-bit range. The
    // last one, 2^62 - 1, fits but is past kMaxTicks.
    for (const char* bad : {"", " 1", "1 ", "+1", "abc", "1.5", "9223372036854775808", "-9223372036854775809",
                            "4611686018427387903"})
        EXPECT_FALSE(Decode(bad)) << bad;
    EXPECT_EQ(Decode("5"), 5) << "an unmarked number counts as UTC ticks";
}

TEST(StartDate, DatesSpansAndNumbersAreWrittenPlainly) {
    EXPECT_EQ(FormatDate(FromUnixSeconds(1767261600), 0), "2026-01-01 10:00:00");
    EXPECT_EQ(FormatDate(FromUnixSeconds(1767261600), 3600), "2026-01-01 11:00:00");
    EXPECT_EQ(FormatDate(FromUnixSeconds(0), -1), "1969-12-31 23:59:59");
    EXPECT_EQ(FormatSpan(0), "00:00:00");
    // One and a half days print as a day count, a dot and the remaining 12 hours.
    EXPECT_EQ(FormatSpan(kTicksPerDay * 3 / 2), "1.12:00:00");
    // 61 seconds become 00:01:01, and the 5 ticks fill seven decimals as .0000005.
    EXPECT_EQ(FormatSpan(-kTicksPerSecond * 61 - 5), "-00:01:01.0000005");
    EXPECT_EQ(FormatNumber(0), "0");
    EXPECT_EQ(FormatNumber(1.5), "1.5");
    EXPECT_EQ(FormatNumber(1.0 / 86400), "1.1574074074074073e-05");
}

}  // namespace
}  // namespace ws
