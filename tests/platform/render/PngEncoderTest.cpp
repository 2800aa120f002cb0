// The shot encoder: every size and channel count decodes (CRCs and checksum checked by the
// decoder) back to the very pixels, including pictures split into bands on worker threads.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "platform/render/PngEncoder.h"
#include "platform/render/Texture.h"

using namespace ws;

namespace {

TEST(PngEncoder, DecodesToTheSamePixels) {
    struct Case {
        int w, h;
        Texture::Format format;
        bool noise;  // random pixels: nothing compresses, bounds are tight
    };
    const Case cases[] = {
        {1, 1, Texture::Format::RGB24, false},    {3, 2, Texture::Format::RGBA32, true},
        {7, 65, Texture::Format::RGB24, true},    {540, 960, Texture::Format::RGB24, false},
        {301, 777, Texture::Format::RGBA32, true}, {1080, 1920, Texture::Format::RGB24, true},
    };
    std::mt19937 rng(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Texture src(c.w, c.h, c.format);
        auto& px = src.pixels();
        for (size_t i = 0; i < px.size(); ++i)
            px[i] = c.noise ? static_cast<uint8_t>(rng()) : static_cast<uint8_t>((i / 97) % 251);
        const std::string png = src.EncodeToPNG();
        ASSERT_GT(png.size(), 33u);
        EXPECT_EQ(static_cast<int>(png[25]), c.format == Texture::Format::RGB24 ? 2 : 6);
        Texture back(1, 1, c.format);
        ASSERT_TRUE(back.LoadImage(png));
        EXPECT_EQ(back.width(), c.w);
        EXPECT_EQ(back.height(), c.h);
        EXPECT_TRUE(back.pixels() == px);
    }
}

TEST(PngEncoder, RefusesWhatIsNotAPicture) {
    const uint8_t px[16] = {};
    EXPECT_TRUE(PngEncoder::Encode(nullptr, 2, 2, 4).empty());
    EXPECT_TRUE(PngEncoder::Encode(px, 0, 2, 4).empty());
    EXPECT_TRUE(PngEncoder::Encode(px, 2, -1, 3).empty());
    EXPECT_TRUE(PngEncoder::Encode(px, 2, 2, 2).empty());
    EXPECT_FALSE(PngEncoder::Encode(px, 2, 2, 4).empty());
}

}  // namespace
