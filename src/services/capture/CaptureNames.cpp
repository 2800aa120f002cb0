/*
 * Breaks local time down into calendar fields and builds the capture and gallery names from them.
 * The naming functions take a finished LocalDateTime and never read the clock, so names made from
 * one value agree.
 */
#include "services/capture/CaptureNames.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace ws {

LocalDateTime LocalDateTime::FromLocalSeconds(int64_t seconds) {
    // Days to a civil date (proleptic Gregorian), exact for any day count.
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    // Times before 1970 leave a negative remainder, so a day is borrowed to keep the time within 0
    // to 86399.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Counts from 1 March of year 0, which puts the leap day last. For 29 February 2024, day 19782
    // gives era 5, doe 8765, yoe 23, doy 365 and mp 11.
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    LocalDateTime t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Counted years begin in March, so January and February belong to the next calendar year: 23 +
    // 2000 + 1 = 2024.
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

LocalDateTime LocalDateTime::Now() { return FromLocalSeconds(Time::localEpochSeconds()); }

namespace capture {

std::string DatePart(const LocalDateTime& t) {
    return std::to_string(t.year) + std::to_string(t.month) + std::to_string(t.day) + "_" + std::to_string(t.hour) +
           std::to_string(t.minute) + std::to_string(t.second);
}

std::string GalleryStamp(const LocalDateTime& t) {
    char buf[40];
    // Padded fields make names with four-digit years sort by time, as in "2024-03-07_09-05-02".
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d_%02d-%02d-%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

std::string GalleryAlbum(const std::string& product) { return product + " Captures"; }

std::string GalleryFileName(const std::string& product, const LocalDateTime& t) {
    return product + "_Capture{0}_" + GalleryStamp(t) + ".png";
}

}  // namespace capture
}  // namespace ws
