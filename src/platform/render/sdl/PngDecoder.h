#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

// PNG bytes straight into tightly packed RGBA rows (straight alpha), through libpng's own
// reader: no intermediate surfaces, and safe on any thread. The caller checks the header and
// its size bound first (Texture::CheckHeader). Plain() says whether its result is SDL_image's:
// 8-bit pictures with no gamma or colour profile of their own.
namespace PngDecoder {
bool Plain(std::string_view bytes);
bool DecodeRgba(std::string_view bytes, std::vector<uint8_t>& out, int& width, int& height, std::string* why);
}

}  // namespace ws
