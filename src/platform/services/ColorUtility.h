#pragma once
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace ws {

// Colours as the hex text that saved styles and settings use.
class ColorUtility {
public:
    // Six uppercase hex digits, "RRGGBB"; alpha is dropped.
    static std::string ToHtmlStringRGB(Color c);
    // Eight uppercase hex digits, "RRGGBBAA".
    static std::string ToHtmlStringRGBA(Color c);
    // "#RGB", "#RRGGBB" or "#RRGGBBAA"; anything else is refused and leaves `out` alone.
    static bool TryParseHtmlString(std::string_view text, Color& out);
};

}  // namespace ws
