#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

// The backend's picture decoder: tightly packed rows, top to bottom, of `channels` bytes a pixel
// (4 RGBA, 3 RGB). False with the reason when the bytes do not decode.
bool DecodeImagePixels(std::string_view bytes, int channels, int& width, int& height, std::vector<uint8_t>& out,
                       std::string* why);
// RGBA at width x height (at most the picture's own size, see Texture::CheckHeader for it),
// averaged down from the picture; a backend may shrink while it decodes. A decode that sees
// `stop` set may give up part way (false, "abandoned"): the program is ending.
bool DecodeImageShrunk(std::string_view bytes, int width, int height, std::vector<uint8_t>& out, std::string* why,
                       const std::atomic<bool>* stop = nullptr);
// Called by a decoding thread the program started, before it ends.
void ImageDecodeThreadDone();

}  // namespace ws
