/*
 * Turns floating-point numbers into text that reads back as the same value, and parses such text.
 * The portable functions raise the precision through the C library until the value survives the
 * round trip; the others use from_chars and to_chars. The feature macro picks what the ws
 * functions run on, while the portable set is compiled either way.
 */
#include "platform/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace ws {

namespace portable {

bool ParseDouble(std::string_view text, double& value) {
    // strtod also takes blanks, a sign '+' and hexadecimal, which from_chars refuses.
    if (text.empty() || text.size() > 400) return false;
    for (char c : text)
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == '+' || c == 'x' ||
            c == 'X')
            return false;
    // strtod needs a terminating null, which a string_view need not have.
    const std::string copy(text);
    char* end = nullptr;
    const double v = std::strtod(copy.c_str(), &end);
    // The whole text has to be consumed: "1.5abc" stops at 'a' and fails, leaving value untouched.
    if (end != copy.c_str() + copy.size()) return false;
    value = v;
    return true;
}

std::string ShortestText(double value) {
    // NaN compares unequal to itself, so the round-trip tests below would never succeed for it.
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // The fewest significant digits that read back, then fixed or scientific, whichever is
    // shorter (fixed on a tie), as to_chars writes them.
    char sci[64], fixed[400];
    int digits = 1;
    // 17 significant digits are enough for any double, so that count needs no test. %e prints one
    // digit before the point, hence digits - 1.
    for (; digits < 17; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, value);
        if (std::strtod(sci, nullptr) == value) break;
    }
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, value);
    // "1.50e+02" keeps no trailing zeros in the mantissa: digits was the fewest.
    for (int decimals = 0; decimals <= 340; ++decimals) {
        std::snprintf(fixed, sizeof fixed, "%.*f", decimals, value);
        if (std::strtod(fixed, nullptr) == value) break;
    }
    // 0.1 gives "0.1" against "1e-01", so fixed wins; 1e22 takes 23 characters in fixed, so
    // "1e+22" wins.
    return std::strlen(fixed) <= std::strlen(sci) ? fixed : sci;
}

std::string ShortestFixed(float value) {
    char buf[64];
    for (int precision = 0; precision <= 45; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*f", precision, static_cast<double>(value));
        // Read back as a float, not a double: "0.1" is then enough for 0.1f, without the further
        // digits of its double value.
        if (std::strtof(buf, nullptr) == value) break;
    }
    return buf;
}

}  // namespace portable

#if defined(__cpp_lib_to_chars)


bool ParseDouble(std::string_view text, double& value) {
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, value);
    return r.ec == std::errc() && r.ptr == end;
}

std::string ShortestText(double value) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::to_string(value);
}

std::string ShortestFixed(float value) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::to_string(value);
}

#else

bool ParseDouble(std::string_view text, double& value) { return portable::ParseDouble(text, value); }
std::string ShortestText(double value) { return portable::ShortestText(value); }
std::string ShortestFixed(float value) { return portable::ShortestFixed(value); }

#endif


}  // namespace ws
