#include "game/achievements/PlainNumber.h"

#include <charconv>
#include <cmath>

namespace ws {

std::string PlainNumber(float value) {
    if (!std::isfinite(value)) return "0";
    if (value == 0) value = 0;  // no "-0"
    char buf[64];
    // Shortest text that reads back as the same float, in fixed notation.
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (r.ec != std::errc{}) return "0";
    return std::string(buf, r.ptr);
}

}  // namespace ws
