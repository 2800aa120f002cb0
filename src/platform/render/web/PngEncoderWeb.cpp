#include <array>
#include <cstring>
#include <string>

#include "platform/render/PngChunks.h"
#include "platform/render/PngEncoder.h"

// The browser build has no zlib: shots and captures are written as PNG with stored (uncompressed)
// deflate blocks, which every reader takes. Larger files, the same pixels.
namespace ws {
namespace {

uint32_t Crc(const uint8_t* p, size_t n) {
    // Made once, before any use, even when the first shots are written on two threads at once.
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = ~0u;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

}  // namespace

std::string PngEncoder::Encode(const uint8_t* pixels, int width, int height, int channels) {
    std::string out;
    if (!pixels || width <= 0 || height <= 0 || (channels != 3 && channels != 4)) return out;
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(channels);
    std::string raw;
    raw.reserve((rowBytes + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        raw.append(reinterpret_cast<const char*>(pixels + rowBytes * static_cast<size_t>(y)), rowBytes);
    }
    std::string idat;
    idat.reserve(raw.size() + raw.size() / 65535 * 5 + 16);
    idat.push_back(0x78);
    idat.push_back(0x01);
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    for (size_t at = 0; at < raw.size() || at == 0;) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        idat.push_back(last ? 1 : 0);
        idat.push_back(static_cast<char>(n & 0xFF));
        idat.push_back(static_cast<char>(n >> 8));
        idat.push_back(static_cast<char>(~n & 0xFF));
        idat.push_back(static_cast<char>((~n >> 8) & 0xFF));
        idat.append(raw, at, n);
        at += n;
        if (last) break;
    }
    png::Put32(idat, (b << 16) | a);
    return png::File(width, height, channels, idat, Crc);
}

}  // namespace ws
