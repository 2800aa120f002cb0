#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ws::startdate {

// The first-launch moment as stored under "StartDate": the decimal text of a signed 64-bit
// number whose top bit marks a local time and whose low 62 bits count 100 ns ticks since
// 0001-01-01 00:00 UTC (2^62 added first when that would be negative).
inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00 UTC
inline constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999

// utcTicks: the moment in UTC ticks (0 to kMaxTicks).
std::string Encode(int64_t utcTicks);
// The moment in UTC ticks, or nullopt when the text is not a 64-bit integer or names no moment.
std::optional<int64_t> Decode(std::string_view text);

inline int64_t FromUnixSeconds(int64_t seconds) { return kUnixEpochTicks + seconds * kTicksPerSecond; }

// "2026-01-01 10:00:00" for UTC ticks shifted by `offsetSeconds` (the local time zone).
std::string FormatDate(int64_t utcTicks, int64_t offsetSeconds);
// A span as days.hh:mm:ss(.fffffff), with a leading '-' when negative.
std::string FormatSpan(int64_t ticks);
// Shortest decimal text that reads back as the same number ("0", "1.5", "0.000115740740740741").
std::string FormatNumber(double v);

}  // namespace ws::startdate
