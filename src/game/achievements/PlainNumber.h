#pragma once
#include <string>

namespace ws {

// A number as the screens show it: plain decimal, no exponent, no trailing zeros (50 -> "50",
// 0.5 -> "0.5").
inline constexpr float kPlainNumberMax = 1e6f;
// Plain decimal text (no exponent) of at most two decimals and at most a million either way.
std::string PlainNumber(float value);

}  // namespace ws
