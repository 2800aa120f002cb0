/*
 * Turns PNG bytes into a CPU pixel buffer and back, and stamps each change of that buffer with a
 * new version number. Load reads a file and passes it to Decode, which makes a small texture and
 * has LoadImage replace its size and pixels. A texture can also start through Pending with its
 * size but no pixels, and Fill then supplies them and wakes the threads waiting on it. Failures
 * are reported by a null pointer, false or an empty string.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/ImageDecode.h"
#include "platform/render/PngEncoder.h"
#include "platform/storage/DataFolder.h"

namespace ws {

namespace {

// Each byte is widened to unsigned before its shift, so a first byte of 0x80 or more cannot
// overflow a signed int. Bytes 0, 0, 1, 44 give 256 + 44 = 300.
uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

}  // namespace

// A picture's claimed size is read from its header before a single pixel is decoded, so a small
// file cannot make the decoder allocate gigabytes.
bool Texture::CheckHeader(std::string_view bytes, std::string* why) {
    static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    // 24 bytes cover the signature (8), the first chunk's length and type (4 + 4), and the width
    // and height (4 + 4). The size test must come first, because the comparisons and the reads
    // below rely on it.
    if (bytes.size() < 24 || std::memcmp(p, kPng, sizeof kPng) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0) {
        *why = bytes.empty() ? "no data" : "not a PNG picture";
        return false;
    }
    const uint32_t w = BigEndian32(p + 16), h = BigEndian32(p + 20);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
        *why = "it claims " + std::to_string(w) + " x " + std::to_string(h) + " pixels (at most " +
               std::to_string(kMaxSide) + " on a side)";
        return false;
    }
    // The decoder does not stop at the end of the bytes: a chunk that claims more than is there
    // makes it read stale data for minutes. Every chunk must lie inside, up to IEND.
    size_t at = 8;
    for (;;) {
        // A chunk is 12 bytes plus its data: length, type and checksum take 4 each. The position
        // never passes the end, so this unsigned subtraction cannot wrap.
        if (bytes.size() - at < 12) break;
        const uint64_t length = BigEndian32(p + at);
        if (length > bytes.size() - at - 12) break;
        const bool end = std::memcmp(p + at + 4, "IEND", 4) == 0;
        at += 12 + static_cast<size_t>(length);
        if (end) return true;
    }
    *why = "the PNG is truncated or damaged (a chunk runs past its end)";
    return false;
}

// The counter is shared by all textures, so two textures never get the same version; the first one
// handed out is 1.
void Texture::Touch() {
    static std::atomic<uint64_t> last{0};
    version_.store(last.fetch_add(1, std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

Texture::Texture(int width, int height, Format format)
    : width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      sourceWidth_(width_),
      sourceHeight_(height_),
      format_(format) {
    Touch();
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * bytesPerPixel(), 0);
}

// No pixels yet: the loader thread allocates them.
Texture::Texture(NoPixels, int sourceWidth, int sourceHeight, int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      sourceWidth_(std::max(1, sourceWidth)),
      sourceHeight_(std::max(1, sourceHeight)),
      format_(Format::RGBA32),
      pending_(true) {
    Touch();
}

std::shared_ptr<Texture> Texture::Pending(int sourceWidth, int sourceHeight, int width, int height) {
    return std::shared_ptr<Texture>(new Texture(NoPixels{}, sourceWidth, sourceHeight, width, height));
}

// The size set at construction stands: a buffer of any other length is replaced by zeros. pending_
// is cleared last, with release order, so a thread that sees it false through an acquire load also
// sees the pixels.
void Texture::Fill(std::vector<uint8_t> px) {
    const size_t need = static_cast<size_t>(width_) * static_cast<size_t>(height_) * bytesPerPixel();
    if (px.size() != need) px.assign(need, 0);
    pixels_ = std::move(px);
    dirty_ = true;
    Touch();
    pending_.store(false, std::memory_order_release);
    pending_.notify_all();
}

Texture::~Texture() { ReleaseSdl(); }

std::shared_ptr<Texture> Texture::Decode(std::string_view bytes, const std::string& nameForErrors) {
    std::string why;
    if (!CheckHeader(bytes, &why)) {
        Log::Error("Cannot decode image " + nameForErrors + ": " + why);
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(1, 1);
    if (!tex->LoadImage(bytes, &why)) {
        Log::Error("Cannot decode image " + nameForErrors + ": " + why);
        return nullptr;
    }
    tex->SetName(nameForErrors);
    return tex;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    if (!Files::Exists(path)) {
        Log::Error("Missing asset: " + path);
        return nullptr;
    }
    auto bytes = Files::Read(path, kMaxFileBytes);
    if (!bytes) {
        Log::Error("Cannot decode image " + path + ": unreadable, or larger than 64 MiB");
        return nullptr;
    }
    return Decode(*bytes, path);
}

bool Texture::LoadImage(std::string_view bytes) {
    std::string why;
    return LoadImage(bytes, &why);
}

// Decodes into locals first, so a failure leaves the old size and pixels untouched. The texture
// keeps its format, and the picture is decoded to 4 or 3 channels to match.
bool Texture::LoadImage(std::string_view bytes, std::string* why) {
    if (!CheckHeader(bytes, why)) return false;
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    if (!DecodeImagePixels(bytes, format_ == Format::RGBA32 ? 4 : 3, w, h, px, why)) return false;
    ReleaseSdl();  // the size may have changed
    width_ = sourceWidth_ = w;
    height_ = sourceHeight_ = h;
    pixels_ = std::move(px);
    dirty_ = true;
    Touch();
    return true;
}

std::string Texture::EncodeToPNG() const {
    // A pending texture has no pixels until Fill, so the wait must precede the empty test.
    WaitReady();
    if (pixels_.empty()) return {};
    std::string out = PngEncoder::Encode(pixels_.data(), width_, height_, bytesPerPixel());
    if (out.empty()) Log::Error("Cannot encode PNG: " + std::to_string(width_) + "x" + std::to_string(height_));
    return out;
}

}  // namespace ws
