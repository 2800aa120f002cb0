#include "platform/render/sdl/PngDecoder.h"

#include <png.h>

#include <cstring>

namespace ws {

bool PngDecoder::Plain(std::string_view bytes) {
    if (bytes.size() < 33 || static_cast<unsigned char>(bytes[24]) != 8) return false;  // bit depth
    // Chunks before the pixels: a gamma, chromaticity or profile of its own would be converted.
    for (size_t at = 8; at + 8 <= bytes.size();) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        const size_t length = (size_t{p[0]} << 24) | (size_t{p[1]} << 16) | (size_t{p[2]} << 8) | p[3];
        const char* type = bytes.data() + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0) return true;
        for (const char* odd : {"gAMA", "cHRM", "iCCP", "sRGB", "sBIT"})
            if (std::memcmp(type, odd, 4) == 0) return false;
        if (length > bytes.size() - at - 8) return false;
        at += length + 12;
    }
    return false;
}

bool PngDecoder::DecodeRgba(std::string_view bytes, std::vector<uint8_t>& out, int& width, int& height,
                            std::string* why) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        *why = image.message;
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> px(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, px.data(), 0, nullptr)) {
        *why = image.message;
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    out = std::move(px);
    return true;
}

}  // namespace ws
