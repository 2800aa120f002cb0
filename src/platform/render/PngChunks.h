#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The PNG file around a finished zlib stream, shared by the desktop and the browser encoders;
// each brings its own CRC-32 (zlib's, or a table where there is no zlib).
namespace ws::png {

using Crc32 = uint32_t (*)(const uint8_t* data, size_t size);

inline void Put32(std::string& out, uint32_t v) {
    const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
    out.append(b, 4);
}

inline void Chunk(std::string& out, const char* type, const char* data, size_t size, Crc32 crc) {
    Put32(out, static_cast<uint32_t>(size));
    const size_t at = out.size();
    out.append(type, 4);
    out.append(data, size);
    Put32(out, crc(reinterpret_cast<const uint8_t*>(out.data() + at), size + 4));
}

// 8-bit RGB or RGBA, not interlaced.
inline std::string File(int width, int height, int channels, const std::string& zlibStream, Crc32 crc) {
    std::string out;
    out.reserve(zlibStream.size() + 64);
    out.append("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    Put32(ihdr, static_cast<uint32_t>(width));
    Put32(ihdr, static_cast<uint32_t>(height));
    const char rest[5] = {8, static_cast<char>(channels == 4 ? 6 : 2), 0, 0, 0};
    ihdr.append(rest, 5);
    Chunk(out, "IHDR", ihdr.data(), ihdr.size(), crc);
    Chunk(out, "IDAT", zlibStream.data(), zlibStream.size(), crc);
    Chunk(out, "IEND", nullptr, 0, crc);
    return out;
}

}  // namespace ws::png
