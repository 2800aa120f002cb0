#pragma once
#include <cstdint>
#include <vector>

namespace ws {

// Shrinks RGBA pixels by averaging the source area under each output pixel, weighted by alpha so
// transparent neighbours do not darken an edge. Sizes at most the source's.
namespace Downscale {
std::vector<uint8_t> Rgba(const uint8_t* src, int srcWidth, int srcHeight, int width, int height);
}

}  // namespace ws
