/*
 * Turns a GIF held in memory into a list of textures with delays. Open walks the records without
 * decoding, enforces the limits and keeps the bytes; Step then hands them to stb_image and fills
 * frames_. DecodeAll runs the two in that order on a local decoder. Step relies on the size and
 * frame checks made by Open, so it has to come second.
 */
#include <cstring>

#include "platform/render/Texture.h"
#include "platform/services/GifDecoder.h"

#define STBI_NO_STDIO
#include <stb/stb_image.h>

// The browser's GIF decoder: the file's blocks are walked first, so the frame count, each frame's
// rectangle and the pixel total are checked against the bounds before a pixel is decoded; then
// the picture decoder composes every frame (disposal and transparency applied).
namespace ws {
namespace {

bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// Little-endian: bytes 40 01 give 0x0140, or 320. The caller makes sure that at + 1 is inside the
// data.
int U16(const std::string& b, size_t at) {
    return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}

// Past a run of sub-blocks starting at `at`; npos when they run off the end.
size_t SkipSubBlocks(const std::string& b, size_t at) {
    // Each sub-block is a length byte and that many data bytes, and a zero length ends the run.
    // For 02 AA BB 00 from offset 0 the position goes to 3, and the result is 4.
    while (at < b.size()) {
        const size_t n = static_cast<unsigned char>(b[at]);
        if (n == 0) return at + 1;
        at += 1 + n;
    }
    return std::string::npos;
}

}  // namespace

GifDecoder::GifDecoder() = default;
GifDecoder::~GifDecoder() { Close(); }
void GifDecoder::Close() {}
// These hooks have nothing to do here, because Open walks the records and Step decodes the frames.
bool GifDecoder::ReadExtension(std::string*) { return true; }
bool GifDecoder::ReadFrame(std::string*) { return true; }

bool GifDecoder::Open(std::string bytes, const GifLimits& limits, std::string* error) {
    limits_ = limits;
    finished_ = false;
    frames_.clear();
    if (bytes.size() > limits.maxBytes) return Fail(error, "larger than " + std::to_string(limits.maxBytes) + " bytes");
    // 13 bytes are the signature plus the screen descriptor, so the fixed offsets read below are
    // inside the data.
    if (bytes.size() < 13 || (bytes.compare(0, 6, "GIF87a") != 0 && bytes.compare(0, 6, "GIF89a") != 0))
        return Fail(error, "not a GIF");
    const int w = U16(bytes, 6), h = U16(bytes, 8);
    if (w <= 0 || h <= 0) return Fail(error, "empty picture");
    if (w > limits.maxWidth || h > limits.maxHeight)
        return Fail(error, "picture of " + std::to_string(w) + "x" + std::to_string(h) + " is larger than " +
                               std::to_string(limits.maxWidth) + "x" + std::to_string(limits.maxHeight));
    const auto flags = static_cast<unsigned char>(bytes[10]);
    // The top bit announces a global colour table of 2 << (flags & 7) entries of three bytes. With
    // flags 0xF7 that is 256 entries or 768 bytes, and the first record starts at 781.
    size_t at = 13 + ((flags & 0x80) ? 3u * (2u << (flags & 7)) : 0u);
    int frames = 0;
    loopCount_ = 0;
    for (;;) {
        if (at >= bytes.size()) return Fail(error, "the GIF data ends early");
        const auto kind = static_cast<unsigned char>(bytes[at]);
        // The trailer ends the walk; bytes after it are not looked at.
        if (kind == 0x3B) break;
        if (kind == 0x21) {
            if (at + 2 >= bytes.size()) return Fail(error, "the GIF data ends early");
            const auto label = static_cast<unsigned char>(bytes[at + 1]);
            // The loop count sits in the application extension, 16 bytes from its start, after the
            // 11-byte name and the sub-block's length and id. Without this block loopCount_ stays
            // 0.
            if (label == 0xFF && at + 18 < bytes.size() && bytes[at + 2] == 11 &&
                bytes.compare(at + 3, 11, "NETSCAPE2.0") == 0 && bytes[at + 14] == 3)
                loopCount_ = U16(bytes, at + 16);
            at = SkipSubBlocks(bytes, at + 2);
        } else if (kind == 0x2C) {
            if (at + 10 >= bytes.size()) return Fail(error, "the GIF data ends early");
            const int fx = U16(bytes, at + 1), fy = U16(bytes, at + 3), fw = U16(bytes, at + 5), fh = U16(bytes, at + 7);
            // The four values are 16-bit, so the sums cannot overflow an int.
            if (fw <= 0 || fh <= 0 || fx + fw > w || fy + fh > h)
                return Fail(error, "frame of " + std::to_string(fw) + "x" + std::to_string(fh) + " out of bounds");
            if (++frames > limits.maxFrames) return Fail(error, "more than " + std::to_string(limits.maxFrames) + " frames");
            // Each frame is charged as a whole picture, since the decoder outputs it at full size:
            // ten small frames in a 100x100 GIF count as 100000 pixels. Widening before the
            // multiplication keeps the product from overflowing.
            if (static_cast<int64_t>(w) * h * frames > limits.maxPixels)
                return Fail(error, "frames hold more than " + std::to_string(limits.maxPixels) + " pixels");
            const auto f = static_cast<unsigned char>(bytes[at + 9]);
            // For example, f = 0x81 means a local table of 4 entries, so the step is 10 + 12 + 1 =
            // 23 bytes to the first data sub-block.
            at += 10 + ((f & 0x80) ? 3u * (2u << (f & 7)) : 0u) + 1;  // the tables, the code size
            at = SkipSubBlocks(bytes, at);
        } else {
            return Fail(error, "unknown record in GIF data");
        }
        // Both kinds of record come here with npos when their sub-blocks run off the end.
        if (at == std::string::npos) return Fail(error, "the GIF data ends early");
    }
    if (frames == 0) return Fail(error, "a GIF without frames");
    width_ = w;
    height_ = h;
    bytes_ = std::move(bytes);
    return true;
}

// The count is ignored: one call decodes the whole animation, and later calls return true at once.
bool GifDecoder::Step(int, std::string* error) {
    if (finished_) return true;
    if (bytes_.empty()) return Fail(error, "not open");
    int* delays = nullptr;
    int x = 0, y = 0, z = 0, comp = 0;
    stbi_uc* px = stbi_load_gif_from_memory(reinterpret_cast<const stbi_uc*>(bytes_.data()),
                                            static_cast<int>(bytes_.size()), &delays, &x, &y, &z, &comp, 4);
    // The pixels are in stb_image's own buffer now. Dropping the input also means a failed decode
    // is not tried again; the next Step reports "not open".
    bytes_.clear();
    if (!px || x != width_ || y != height_) {
        if (px) stbi_image_free(px);
        if (delays) stbi_image_free(delays);
        return Fail(error, px ? "frames of another size than the picture" : stbi_failure_reason());
    }
    // Frames lie one after another as four-byte pixels, so in a 10x10 picture frame 2 starts at
    // byte 800.
    const size_t frameBytes = static_cast<size_t>(x) * static_cast<size_t>(y) * 4;
    for (int i = 0; i < z; ++i) {
        GifFrame f;
        f.texture = std::make_shared<Texture>(x, y);
        std::memcpy(f.texture->pixels().data(), px + frameBytes * i, frameBytes);
        f.texture->Apply();
        // Frames that say 0 or 1/100 s get the default, as browsers do.
        const int ms = delays ? delays[i] : 0;
        // Delays arrive in milliseconds and are kept in seconds: 40 becomes 0.04.
        f.delay = ms <= 10 ? kDefaultDelay : static_cast<float>(ms) / 1000.0f;
        frames_.push_back(std::move(f));
    }
    stbi_image_free(px);
    if (delays) stbi_image_free(delays);
    finished_ = true;
    return true;
}

bool GifDecoder::DecodeAll(std::string bytes, const GifLimits& limits, std::vector<GifFrame>* out, std::string* error) {
    GifDecoder d;
    if (!d.Open(std::move(bytes), limits, error)) return false;
    if (!d.Step(limits.maxFrames, error)) return false;
    // The caller's list is replaced only after a complete decode; a failure leaves it as it was.
    if (out) *out = std::move(d.frames());
    return true;
}

}  // namespace ws
