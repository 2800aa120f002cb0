#pragma once
#include <string>

namespace ws {

// A number as the screens show it: plain decimal, no exponent, no trailing zeros (50 -> "50",
// 0.5 -> "0.5").
std::string PlainNumber(float value);

}  // namespace ws
