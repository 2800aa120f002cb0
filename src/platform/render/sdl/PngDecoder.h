#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

// PNG bytes straight into tightly packed RGBA rows (straight alpha), through libpng's own
// reader: no intermediate surfaces, and safe on any thread. The caller checks the header and
// its size bound first (Texture::CheckHeader). Plain() says whether its result is SDL_image's:
// 8-bit, not interlaced, with no gamma or colour profile of their own.
namespace PngDecoder {
bool Plain(std::string_view bytes);
bool DecodeRgba(std::string_view bytes, std::vector<uint8_t>& out, int& width, int& height, std::string* why);
// Row by row into a picture of width x height (at most the source's), shrinking as it reads.
// Plain, non-interlaced pictures only; false with the reason otherwise. Gives up ("abandoned")
// at the next row once `stop` is set.
bool DecodeRgbaShrunk(std::string_view bytes, int width, int height, std::vector<uint8_t>& out, std::string* why,
                      const std::atomic<bool>* stop = nullptr);
}

}  // namespace ws
