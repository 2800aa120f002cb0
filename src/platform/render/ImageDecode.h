#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

// The backend's picture decoder: tightly packed rows, top to bottom, of `channels` bytes a pixel
// (4 RGBA, 3 RGB). False with the reason when the bytes do not decode.
bool DecodeImagePixels(std::string_view bytes, int channels, int& width, int& height, std::vector<uint8_t>& out,
                       std::string* why);

}  // namespace ws
