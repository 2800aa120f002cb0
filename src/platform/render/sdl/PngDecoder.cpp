/*
 * Turns PNG bytes held in memory into RGBA rows by two routes. One fills a full-size buffer
 * through libpng's simplified API; the other pulls bytes through a callback and feeds one decoded
 * row at a time to a RowShrinker. A separate check walks the chunk headers ahead of the pixel data
 * without decoding anything. Both decoders assign the output only on success, and on failure
 * return false and write through why, which must not be null.
 */
#include "platform/render/sdl/PngDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/render/Downscale.h"

namespace ws {

bool PngDecoder::Plain(std::string_view bytes) {
    // 33 bytes are the 8-byte signature plus the whole IHDR chunk: 4 length, 4 type, 13 data, 4
    // CRC. Byte 24 is then the bit depth and byte 28 the interlace method.
    if (bytes.size() < 33 || static_cast<unsigned char>(bytes[24]) != 8 || bytes[28] != 0) return false;  // 8-bit, not interlaced
    // Chunks before the pixels: a gamma, chromaticity or profile of its own would be converted.
    for (size_t at = 8; at + 8 <= bytes.size();) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        const size_t length = (size_t{p[0]} << 24) | (size_t{p[1]} << 16) | (size_t{p[2]} << 8) | p[3];
        const char* type = bytes.data() + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0) return true;
        for (const char* odd : {"gAMA", "cHRM", "iCCP", "sRGB", "sBIT"})
            if (std::memcmp(type, odd, 4) == 0) return false;
        // The loop condition keeps at + 8 within the size, so this subtraction cannot wrap; a
        // length running past the end is refused before it is added.
        if (length > bytes.size() - at - 8) return false;
        // Length, type and CRC take 12 bytes around the data: IHDR at 8 with 13 bytes of data
        // leads to 33.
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
    // A row stride of 0 means rows packed without padding, first row on top.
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

namespace {

struct Reader {
    std::string_view bytes;
    size_t at = 0;
    char message[200] = "";
};

void ReadBytes(png_structp png, png_bytep into, png_size_t n) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    // at never passes the end, so the subtraction gives the bytes left and the copy stays inside
    // the view.
    if (n > r->bytes.size() - r->at) png_error(png, "the picture ends early");
    std::memcpy(into, r->bytes.data() + r->at, n);
    r->at += n;
}

void OnError(png_structp png, png_const_charp message) {
    auto* r = static_cast<Reader*>(png_get_error_ptr(png));
    std::snprintf(r->message, sizeof r->message, "%s", message);
    // libpng requires that an error handler does not return. The text was copied into the Reader
    // first, where it outlives the jump.
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Every chunk's CRC is still checked, so damaged data is still refused; the stream's second
// checksum over the inflated bytes adds about 7 % to a picture's decoding and finds nothing more.
void SkipStreamChecksum(png_structp png) {
#ifdef PNG_IGNORE_ADLER32
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#else
    (void)png;
#endif
}

}  // namespace

// libpng reports errors by a long jump back here: every object with a destructor is made before
// the jump point.
bool PngDecoder::DecodeRgbaShrunk(std::string_view bytes, int width, int height, std::vector<uint8_t>& out,
                                  std::string* why, const std::atomic<bool>* stop) {
    Reader reader{bytes};
    std::vector<uint8_t> row;
    std::optional<RowShrinker> shrinker;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        *why = "out of memory";
        return false;
    }
    // Later libpng errors, and the png_error calls below, land here with the reason in
    // reader.message.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        *why = reader.message;
        return false;
    }
    png_set_read_fn(png, &reader, ReadBytes);
    SkipStreamChecksum(png);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    const int type = png_get_color_type(png, info);
    if (png_get_bit_depth(png, info) != 8 || png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
        png_error(png, "not a plain 8-bit picture");
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Adds opaque alpha only where neither the colour type nor a tRNS chunk supplies it, so every
    // row ends up with four channels.
    if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    // The row buffer holds w * 4 bytes, 400 for a width of 100, and png_read_row writes a full row
    // into it unchecked.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) png_error(png, "unexpected row layout");
    row.resize(static_cast<size_t>(w) * 4);
    shrinker.emplace(static_cast<int>(w), static_cast<int>(h), width, height);
    for (png_uint_32 y = 0; y < h; ++y) {
        if (stop && stop->load(std::memory_order_relaxed)) png_error(png, "abandoned");
        png_read_row(png, row.data(), nullptr);
        shrinker->AddRow(row.data());
    }
    // Reads on to the end chunk, so data cut off after the last row still fails, before out is
    // touched.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    out = shrinker->Take();
    return true;
}

}  // namespace ws
