#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ws {

inline constexpr size_t kMaxPaletteBytes = size_t{1} << 20;
inline constexpr size_t kMaxPaletteColours = 64;

// The dye swatches of art/salon/palette.json: {"colors": [{"rgb": "FF8800", "image": "..."}]}.
// An entry with a bad value is skipped (or its picture dropped) with one line naming `path` and
// the key; `images` gets one name (maybe empty) per colour returned.
std::vector<Color> ParsePalette(const std::string& text, const std::string& path, std::vector<std::string>& images);

}  // namespace ws
