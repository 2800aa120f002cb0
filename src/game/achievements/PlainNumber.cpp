#include "game/achievements/PlainNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace ws {

std::string PlainNumber(float value) {
    if (!std::isfinite(value)) return "0";
    // Hundredths at most, and a bound, so no stored value can print a text wider than its field.
    value = std::clamp(value, -kPlainNumberMax, kPlainNumberMax);
    value = static_cast<float>(std::round(static_cast<double>(value) * 100.0) / 100.0);
    if (value == 0) value = 0;  // no "-0"
    char buf[64];
    // Shortest text that reads back as the same float, in fixed notation.
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (r.ec != std::errc{}) return "0";
    return std::string(buf, r.ptr);
}

}  // namespace ws
