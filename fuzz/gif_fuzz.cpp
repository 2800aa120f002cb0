// The GIF decoder on arbitrary bytes: never crashes, and what it decodes stays within its limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/render/Texture.h"
#include "platform/services/GifDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ws::GifLimits limits;
    limits.maxWidth = 256;
    limits.maxHeight = 256;
    limits.maxFrames = 32;
    // This comes to 524,288 pixels, the area of eight frames at the full 256 x 256 size.
    limits.maxPixels = 256 * 256 * 8;
    std::vector<ws::GifFrame> frames;
    std::string error;
    // The string is built with an explicit length, so zero bytes inside the input do not cut it
    // short.
    if (ws::GifDecoder::DecodeAll(std::string(reinterpret_cast<const char*>(data), size), limits, &frames, &error)) {
        if (frames.size() > static_cast<size_t>(limits.maxFrames)) std::abort();
        // The null test comes first, so a frame without a texture aborts before its size is read.
        for (const auto& f : frames)
            if (!f.texture || f.texture->width() > limits.maxWidth || f.texture->height() > limits.maxHeight) std::abort();
    } else if (error.empty()) {
        // A refusal must also say why: failing with an empty error counts as a failure of the
        // decoder.
        std::abort();
    }
    return 0;
}
