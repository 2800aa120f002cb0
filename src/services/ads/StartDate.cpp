/*
 * Converts the first-launch moment between UTC ticks and its stored text, and formats dates, spans
 * and numbers for display. For ticks from 0 to kMaxTicks, Decode gives back what Encode was given.
 * The functions share no state, so they can be called in any order.
 */
#include "services/ads/StartDate.h"
#include "platform/core/NumberText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace ws::startdate {

namespace {
constexpr uint64_t kLocalBit = 0x8000000000000000ULL;
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;
constexpr int64_t kTicksCeiling = 0x4000000000000000LL;

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(int64_t z, int64_t* y, unsigned* m, unsigned* d) {
    // Moves day 0 to 1 March of year 0, so a leap day falls at the end of a counted year.
    z += 719468;
    // An era is 400 years, or 146097 days; the adjustment makes the division round down for
    // negative days.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0. Day 0 gives era 4, doe 135080, yoe 369, doy 306 and mp 10,
    // which becomes 1 January 1970.
    const unsigned mp = (5 * doy + 2) / 153;
    *d = doy - (153 * mp + 2) / 5 + 1;
    *m = mp < 10 ? mp + 3 : mp - 9;
    *y = static_cast<int64_t>(yoe) + era * 400 + (*m <= 2);
}
}  // namespace

std::string Encode(int64_t utcTicks) {
    int64_t ticks = utcTicks;
    if (ticks < 0) ticks += kTicksCeiling;
    // The top bit makes the signed value negative, so the text starts with '-': 0 ticks become
    // "-9223372036854775808".
    return std::to_string(static_cast<int64_t>(static_cast<uint64_t>(ticks) | kLocalBit));
}

std::optional<int64_t> Decode(std::string_view text) {
    int64_t v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // The whole text must be the number: from_chars skips no leading spaces and takes no '+',
    // trailing characters leave ptr before end, and overflow sets ec.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    int64_t ticks = static_cast<int64_t>(static_cast<uint64_t>(v) & kTicksMask);
    // A local moment just before year 1 in UTC was stored with 2^62 added.
    if ((static_cast<uint64_t>(v) & kLocalBit) && ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    return ticks;
}

std::string FormatDate(int64_t utcTicks, int64_t offsetSeconds) {
    const int64_t secs = (utcTicks - kUnixEpochTicks) / kTicksPerSecond + offsetSeconds;
    int64_t days = secs / 86400, rem = secs % 86400;
    // Division truncates toward zero, so times before 1970 borrow a day: -1 second becomes day -1
    // with rem 86399, or 23:59:59.
    if (rem < 0) {
        rem += 86400;
        --days;
    }
    int64_t y;
    unsigned m, d;
    CivilFromDays(days, &y, &m, &d);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u %02lld:%02lld:%02lld", static_cast<long long>(y), m, d,
                  static_cast<long long>(rem / 3600), static_cast<long long>(rem / 60 % 60),
                  static_cast<long long>(rem % 60));
    return buf;
}

std::string FormatSpan(int64_t ticks) {
    const bool negative = ticks < 0;
    // Negated as unsigned, because the lowest int64_t has no positive counterpart.
    const uint64_t t = negative ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    const uint64_t days = t / kTicksPerDay;
    const uint64_t inDay = t % kTicksPerDay;
    const uint64_t secs = inDay / kTicksPerSecond, frac = inDay % kTicksPerSecond;
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "%s", negative ? "-" : "");
    // n carries the write position on. A day and a half gives "1." and then "12:00:00"; under one
    // day this part is left out.
    if (days) n += std::snprintf(buf + n, sizeof buf - n, "%llu.", static_cast<unsigned long long>(days));
    n += std::snprintf(buf + n, sizeof buf - n, "%02llu:%02llu:%02llu", static_cast<unsigned long long>(secs / 3600),
                       static_cast<unsigned long long>(secs / 60 % 60), static_cast<unsigned long long>(secs % 60));
    // Seven digits match 10,000,000 ticks per second: one tick prints as ".0000001".
    if (frac) std::snprintf(buf + n, sizeof buf - n, ".%07llu", static_cast<unsigned long long>(frac));
    return buf;
}

std::string FormatNumber(double v) { return ShortestText(v); }

}  // namespace ws::startdate
