#include <cstring>
#include <string>

#include "platform/render/PngEncoder.h"

// The browser build has no zlib: shots and captures are written as PNG with stored (uncompressed)
// deflate blocks, which every reader takes. Larger files, the same pixels.
namespace ws {
namespace {

uint32_t Crc(const uint8_t* p, size_t n, uint32_t crc = 0) {
    static uint32_t table[256];
    static bool made = false;
    if (!made) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        made = true;
    }
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void Put32(std::string& out, uint32_t v) {
    const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
    out.append(b, 4);
}

void Chunk(std::string& out, const char* type, const std::string& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    const size_t at = out.size();
    out.append(type, 4);
    out.append(data);
    Put32(out, Crc(reinterpret_cast<const uint8_t*>(out.data() + at), data.size() + 4));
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
    Put32(idat, (b << 16) | a);
    out.append("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    Put32(ihdr, static_cast<uint32_t>(width));
    Put32(ihdr, static_cast<uint32_t>(height));
    const char rest[5] = {8, static_cast<char>(channels == 4 ? 6 : 2), 0, 0, 0};
    ihdr.append(rest, 5);
    Chunk(out, "IHDR", ihdr);
    Chunk(out, "IDAT", idat);
    Chunk(out, "IEND", {});
    return out;
}

}  // namespace ws
