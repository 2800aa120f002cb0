#include "game/achievements/PlainNumber.h"
#include "platform/core/NumberText.h"

#include <algorithm>
#include <cmath>

namespace ws {

std::string PlainNumber(float value) {
    if (!std::isfinite(value)) return "0";
    // Hundredths at most, and a bound, so no stored value can print a text wider than its field.
    value = std::clamp(value, -kPlainNumberMax, kPlainNumberMax);
    value = static_cast<float>(std::round(static_cast<double>(value) * 100.0) / 100.0);
    if (value == 0) value = 0;  // no "-0"
    return ShortestFixed(value);
}

}  // namespace ws
