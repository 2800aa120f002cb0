#pragma once
#include <cstdint>
#include <string>

namespace ws {

// A local date and time, as the capture names are made from it.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    // Time::localEpochSeconds() broken down.
    static LocalDateTime FromLocalSeconds(int64_t seconds);
    static LocalDateTime Now();
};

namespace capture {

inline constexpr const char* kFolder = "Larkfield";
inline constexpr const char* kPrefix = "TempImages";

// Year, month, day, "_", hour, minute, second, each without leading zeros: 7 March 2024 at
// 09:05:02 gives "202437_952". Two captures in the same second share it.
std::string DatePart(const LocalDateTime& t);
// "yyyy-MM-dd_HH-mm-ss".
std::string GalleryStamp(const LocalDateTime& t);
// The gallery's album and file name: product + " Captures", and
// product + "_Capture{0}_" + stamp + ".png" ("{0}" is the gallery's to number).
std::string GalleryAlbum(const std::string& product);
std::string GalleryFileName(const std::string& product, const LocalDateTime& t);

}  // namespace capture
}  // namespace ws
