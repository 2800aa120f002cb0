#pragma once
#include <cstdint>
#include <string>

namespace ws {

// Writes 8-bit RGB or RGBA pixels as a PNG. Shots are taken mid-play, so speed wins over size:
// the fastest deflate level, the Up filter (flat areas and vertical gradients turn to zeros), and
// tall pictures split into bands compressed on worker threads and joined into one stream.
class PngEncoder {
public:
    // rows top to bottom, tightly packed; channels 3 or 4. Empty on failure.
    static std::string Encode(const uint8_t* pixels, int width, int height, int channels);
};

}  // namespace ws
