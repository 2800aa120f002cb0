// The loader threads' decoder gives the pixels SDL_image gives, and the shrinking that keeps
// pictures at their drawn size averages what each output pixel covers.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>

#include "platform/core/Assets.h"
#include "platform/render/Downscale.h"
#include "platform/render/ImageDecode.h"
#include "platform/render/Texture.h"
#include "platform/render/sdl/PngDecoder.h"
#include "platform/storage/DataFolder.h"

using namespace ws;

namespace {

// A PNG of random bytes. The same seed gives the same picture on each run, because mt19937's
// sequence is fixed by the C++ standard.
std::string Noise(int w, int h, Texture::Format format, unsigned seed) {
    Texture t(w, h, format);
    std::mt19937 rng(seed);
    for (auto& b : t.pixels()) b = static_cast<uint8_t>(rng());
    return t.EncodeToPNG();
}

// SDL_image's pixels for the bytes, as RGBA rows.
std::vector<uint8_t> SdlImagePixels(const std::string& bytes, int& w, int& h) {
    // The final 1 hands the stream to SDL_image, which closes it even on failure. The bytes are
    // only borrowed and must live through the call.
    SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!s) return {};
    // RGBA32 means the byte order R, G, B, A on any machine, which lets the result be compared
    // byte for byte.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    w = c->w;
    h = c->h;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    // Copied row by row because a surface's pitch may be wider than w * 4.
    for (int y = 0; y < h; ++y)
        std::memcpy(&px[static_cast<size_t>(y) * w * 4], static_cast<uint8_t*>(c->pixels) + y * c->pitch, static_cast<size_t>(w) * 4);
    SDL_FreeSurface(c);
    return px;
}

// An 8-bit palette picture with a transparent entry, as SDL_image writes one.
std::string PalettePng() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 8, SDL_PIXELFORMAT_INDEX8);
    const SDL_Color colors[] = {{255, 0, 0, 255}, {0, 128, 255, 255}, {10, 20, 30, 0}};
    SDL_SetPaletteColors(s->format->palette, colors, 0, 3);
    // Index 2 becomes the transparent entry, and the pattern (x + y) % 3 below uses all three
    // entries.
    SDL_SetColorKey(s, SDL_TRUE, 2);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) static_cast<uint8_t*>(s->pixels)[y * s->pitch + x] = static_cast<uint8_t>((x + y) % 3);
    std::string out;
    // SDL_TRUE ties the temporary file to the stream, so closing the stream closes the file too.
    SDL_RWops* rw = SDL_RWFromFP(tmpfile(), SDL_TRUE);
    // The 0 keeps the stream open after saving. Its position then gives the file's length, and it
    // can be rewound and read back.
    IMG_SavePNG_RW(s, rw, 0);
    const Sint64 n = SDL_RWtell(rw);
    out.resize(static_cast<size_t>(n));
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    SDL_RWread(rw, out.data(), 1, out.size());
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

TEST(PngDecoder, GivesTheSdlDecodersPixels) {
    struct Case {
        const char* what;
        std::string bytes;
        bool plain;  // read by libpng itself
    };
    const Case cases[] = {
        {"rgba", Noise(7, 5, Texture::Format::RGBA32, 1), true},
        {"rgb", Noise(3, 9, Texture::Format::RGB24, 2), true},
        {"banded", Noise(130, 300, Texture::Format::RGBA32, 3), true},
        {"palette", PalettePng(), true},
        {"shipped art", Files::Read(Assets::Path("art/salon/table.png"), Texture::kMaxFileBytes).value_or(""), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PngDecoder::Plain(c.bytes), c.plain);
        int rw = 0, rh = 0;
        const std::vector<uint8_t> reference = SdlImagePixels(c.bytes, rw, rh);
        // Empty means SDL_image could not read the bytes. An art file that is missing ends up here
        // too, since it was read as an empty string, so it fails the test and is not skipped.
        ASSERT_FALSE(reference.empty());
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        std::string why;
        // The 4 asks for RGBA whatever the file holds, so RGB and palette pictures can be held
        // against the same kind of reference.
        ASSERT_TRUE(DecodeImagePixels(c.bytes, 4, w, h, px, &why)) << why;
        EXPECT_EQ(w, rw);
        EXPECT_EQ(h, rh);
        EXPECT_TRUE(px == reference);
    }
}

// Shrinking row by row while decoding gives what shrinking the whole decoded picture gives.
TEST(PngDecoder, ShrinksAsItReadsLikeAfterwards) {
    // w and h are the target size. The rows cover an even halving, a 3 to 2 ratio where source
    // pixels are split between outputs, and a whole picture reduced to one pixel.
    struct Case {
        const char* what;
        std::string bytes;
        int w, h;
    };
    const std::string art = Files::Read(Assets::Path("art/salon/table.png"), Texture::kMaxFileBytes).value_or("");
    const Case cases[] = {
        {"rgba halved", Noise(130, 300, Texture::Format::RGBA32, 5), 65, 150},
        {"rgb by two thirds", Noise(9, 12, Texture::Format::RGB24, 6), 6, 8},
        {"palette to one pixel", PalettePng(), 1, 1},
        {"shipped art halved", art, 540, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> full, shrunk;
        int w = 0, h = 0;
        std::string why;
        ASSERT_TRUE(DecodeImagePixels(c.bytes, 4, w, h, full, &why)) << why;
        ASSERT_TRUE(DecodeImageShrunk(c.bytes, c.w, c.h, shrunk, &why)) << why;
        // The reference shrinks the fully decoded picture in one go; the match must be exact, so
        // both paths have to weigh and round alike.
        EXPECT_TRUE(shrunk == Downscale::Rgba(full.data(), w, h, c.w, c.h));
        EXPECT_EQ(shrunk.size(), static_cast<size_t>(c.w) * c.h * 4);
    }
}

// At the program's end a loader thread stops part way instead of finishing a picture nobody waits for.
TEST(PngDecoder, GivesUpOnceTheProgramEnds) {
    const std::string bytes = Noise(130, 300, Texture::Format::RGBA32, 7);
    std::vector<uint8_t> plain, going, ended;
    std::string why;
    const std::atomic<bool> running{false}, ending{true};
    ASSERT_TRUE(DecodeImageShrunk(bytes, 65, 150, plain, &why)) << why;
    ASSERT_TRUE(DecodeImageShrunk(bytes, 65, 150, going, &why, &running)) << why;
    EXPECT_TRUE(going == plain);
    EXPECT_FALSE(DecodeImageShrunk(bytes, 65, 150, ended, &why, &ending));
    EXPECT_EQ(why, "abandoned");
}

TEST(PngDecoder, RefusesDamagedDataWithAReason) {
    std::string bytes = Noise(16, 16, Texture::Format::RGBA32, 4);
    // The loop starts after the 8-byte signature, the 25-byte header chunk and the 8 bytes that
    // open the next chunk, and stops before the 12-byte end chunk. The header therefore still
    // reads well and the failure has to come from the data.
    for (size_t i = 41; i < bytes.size() - 12; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);  // the pixel data
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    std::string why;
    EXPECT_FALSE(DecodeImagePixels(bytes, 4, w, h, px, &why));
    EXPECT_FALSE(why.empty());
    // Cleared before each call, so a reason left by the previous one cannot satisfy the next
    // check.
    why.clear();
    EXPECT_FALSE(DecodeImageShrunk(bytes, 8, 8, px, &why));
    EXPECT_FALSE(why.empty());
    why.clear();
    EXPECT_FALSE(DecodeImageShrunk(bytes.substr(0, bytes.size() / 2), 8, 8, px, &why)) << "cut short";
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(PngDecoder::DecodeRgba("not a picture at all", px, w, h, &why));
}

// Each number reads as 0xRRGGBBAA and is split from the top byte down, so 0xff8000ff gives ff, 80,
// 00, ff on any machine.
std::vector<uint8_t> Pixels(std::initializer_list<uint32_t> rgba) {
    std::vector<uint8_t> v;
    for (uint32_t p : rgba)
        for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<uint8_t>(p >> s));
    return v;
}

TEST(Downscale, AveragesTheCoveredAreaWeightedByAlpha) {
    // In the first row the left block averages 00, 40, 80 and c0 to 60, and two reds with two
    // blues give 800080. In "three to two" the weights are 1 and 0.5: (0 + 0.5 * 144) / 1.5 = 48,
    // or 30 in hex, and (0.5 * 144 + 48) / 1.5 = 80, or 50. "All clear" has no alpha to weigh by,
    // and its result is plain zero.
    struct Case {
        const char* what;
        int sw, sh, w, h;
        std::vector<uint8_t> src, want;
    };
    const Case cases[] = {
        {"2x2 blocks", 4, 2, 2, 1,
         Pixels({0x000000ff, 0x404040ff, 0xff0000ff, 0xff0000ff, 0x808080ff, 0xc0c0c0ff, 0x0000ffff, 0x0000ffff}),
         Pixels({0x606060ff, 0x800080ff})},
        // A transparent neighbour lowers alpha, never darkens the colour.
        {"edge", 2, 1, 1, 1, Pixels({0xff8000ff, 0x00ff0000}), Pixels({0xff800080})},
        {"all clear", 2, 2, 1, 1, Pixels({0xffffff00, 0xffffff00, 0xffffff00, 0xffffff00}), Pixels({0x00000000})},
        // Three to two: each output takes one whole source pixel and half of the middle one.
        {"three to two", 3, 1, 2, 1, Pixels({0x000000ff, 0x909090ff, 0x303030ff}), Pixels({0x303030ff, 0x505050ff})},
        {"same size", 2, 1, 2, 1, Pixels({0x12345678, 0x9abcdef0}), Pixels({0x12345678, 0x9abcdef0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Downscale::Rgba(c.src.data(), c.sw, c.sh, c.w, c.h), c.want);
    }
}

// Pictures with clear margins, holes and soft edges, at sizes that do not divide evenly: the row
// shrinker's shortcuts must give the plain sum's bytes exactly, or shots would change.
TEST(Downscale, TheRowShrinkerGivesThePlainSumsBytes) {
    struct Case {
        int sw, sh, w, h;
        int clear;  // in 8: how much of the picture is fully transparent
    };
    const Case cases[] = {{64, 48, 32, 24, 0}, {64, 48, 32, 24, 5}, {101, 77, 40, 31, 3}, {97, 13, 96, 12, 6},
                          {7, 300, 3, 100, 4},  {33, 33, 1, 1, 2},   {50, 40, 50, 40, 4}, {120, 90, 37, 90, 8}};
    std::mt19937 rng(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " to " << c.w << "x" << c.h << ", clear " << c.clear);
        std::vector<uint8_t> src(static_cast<size_t>(c.sw) * c.sh * 4);
        for (int y = 0; y < c.sh; ++y)
            for (int x = 0; x < c.sw; ++x) {
                uint8_t* p = &src[(static_cast<size_t>(y) * c.sw + x) * 4];
                for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(rng());
                // Clear blocks, whole clear rows, and lone clear or faint pixels.
                const bool clear = ((y / 5) % 8 < c.clear && (x / 3) % 8 < c.clear) || (c.clear > 0 && (y / 7) % 4 == 0) ||
                                   rng() % 17 == 0;
                p[3] = clear ? 0 : rng() % 5 == 0 ? static_cast<uint8_t>(rng()) : 255;
            }
        EXPECT_TRUE(Downscale::Rgba(src.data(), c.sw, c.sh, c.w, c.h) == Downscale::Plain(src.data(), c.sw, c.sh, c.w, c.h));
    }
}

}  // namespace
