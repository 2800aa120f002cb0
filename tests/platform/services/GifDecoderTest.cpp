/*
 * Feeds small GIFs made in memory to the decoder and checks the frames, delays and errors that
 * come out. DecodeAll handles a whole file in one call, while Open followed by repeated Step calls
 * spreads the same work out. Limits passed in with the data bound its bytes, size, frames and
 * pixels, and every refusal must come with a message.
 */
#include <gtest/gtest.h>

#include "platform/render/Texture.h"
#include "platform/services/GifDecoder.h"
#include "support/GifMaker.h"

using namespace ws;

namespace {

// Points at the four RGBA bytes of one pixel, stored row by row: in a 4-wide frame, (3, 1) starts
// at byte (1 * 4 + 3) * 4 = 28. Nothing checks the range, and the pointer is good only while the
// frame's texture lives.
const uint8_t* Pixel(const GifFrame& f, int x, int y) {
    return &f.texture->pixels()[(static_cast<size_t>(y) * static_cast<size_t>(f.texture->width()) + static_cast<size_t>(x)) * 4];
}

TEST(GifDecoder, DecodesEveryFrameWithItsDelayAndColours) {
    // Delays are given in hundredths of a second, so 10 and 25 come out as 0.1 and 0.25 seconds.
    const std::string gif = test::MakeGif(4, 2, {test::Solid(4, 2, 0, 10), test::Solid(4, 2, 1, 25), test::Solid(4, 2, 2, 0)});
    std::vector<GifFrame> frames;
    std::string error;
    ASSERT_TRUE(GifDecoder::DecodeAll(gif, {}, &frames, &error)) << error;
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_FLOAT_EQ(frames[0].delay, 0.1f);
    EXPECT_FLOAT_EQ(frames[1].delay, 0.25f);
    EXPECT_FLOAT_EQ(frames[2].delay, GifDecoder::kDefaultDelay);  // "0" plays as browsers play it
    EXPECT_EQ(frames[1].texture->width(), 4);
    const uint8_t* green = Pixel(frames[1], 3, 1);
    EXPECT_EQ(green[0], 0);
    EXPECT_EQ(green[1], 255);
    EXPECT_EQ(green[3], 255);
}

// A transparent pixel keeps what the frame before left; "restore to background" clears it.
TEST(GifDecoder, TransparencyAndDisposalBuildEachFrameOnThePreviousOne) {
    test::GifFrameSpec first = test::Solid(2, 1, 0);
    first.disposal = DISPOSE_DO_NOT;
    // Index 3 is named as the transparent colour, so of the pixels {3, 1} only the right one is
    // drawn.
    test::GifFrameSpec over{{3, 1}, 10, 3, DISPOSE_BACKGROUND};  // left pixel transparent
    test::GifFrameSpec last{{3, 3}, 10, 3};                       // all transparent
    std::vector<GifFrame> frames;
    std::string error;
    ASSERT_TRUE(GifDecoder::DecodeAll(test::MakeGif(2, 1, {first, over, last}), {}, &frames, &error)) << error;
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(Pixel(frames[1], 0, 0)[0], 255);  // red kept under the transparent pixel
    EXPECT_EQ(Pixel(frames[1], 1, 0)[1], 255);  // green drawn
    EXPECT_EQ(Pixel(frames[2], 0, 0)[3], 0);    // cleared by the disposal before it
}

TEST(GifDecoder, RefusesWhatCrossesItsBoundsBeforeDecodingIt) {
    const std::string three = test::MakeGif(8, 8, {test::Solid(8, 8, 0), test::Solid(8, 8, 1), test::Solid(8, 8, 2)});
    std::string huge = three;
    // The width is stored low byte first, right after the six-byte signature. Only the header
    // changes; the frames themselves stay 8 by 8.
    huge[6] = '\x10';  // 0x2710 = 10000 wide, in the header
    huge[7] = '\x27';
    // Each limit case goes just past one bound: three frames against 2, or 3 * 64 = 192 pixels
    // against 128. An empty expected text matches any message, for cases where the wording is left
    // open.
    struct Case {
        const char* what;
        std::string bytes;
        GifLimits limits;
        const char* error;
    } cases[] = {
        {"wider than allowed", huge, {}, "larger than 1024x1024"},
        {"too many frames", three, {8u << 20, 1024, 1024, 2, 1 << 20}, "more than 2 frames"},
        {"too many pixels", three, {8u << 20, 1024, 1024, 256, 8 * 8 * 2}, "pixels"},
        {"too many bytes", three, {16, 1024, 1024, 256, 1 << 20}, "larger than 16 bytes"},
        {"not a GIF", "<html>404</html>", {}, "not a GIF"},
        {"cut short", three.substr(0, three.size() / 2), {}, ""},
        {"header only", three.substr(0, 13), {}, ""},
    };
    for (const Case& c : cases) {
        std::vector<GifFrame> frames;
        std::string error;
        EXPECT_FALSE(GifDecoder::DecodeAll(c.bytes, c.limits, &frames, &error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(GifDecoder, StepsSpreadTheWorkAndFinishAtTheTrailer) {
    GifDecoder d;
    std::string error;
    ASSERT_TRUE(d.Open(test::MakeGif(2, 2, {test::Solid(2, 2, 0), test::Solid(2, 2, 1), test::Solid(2, 2, 2)}), {}, &error));
    // The argument caps the frames decoded per call. Of three frames the first call takes two; the
    // second finds one more, reaches the trailer and finishes, which still counts as success.
    ASSERT_TRUE(d.Step(2, &error));
    EXPECT_EQ(d.frames().size(), 2u);
    EXPECT_FALSE(d.finished());
    ASSERT_TRUE(d.Step(2, &error));
    EXPECT_EQ(d.frames().size(), 3u);
    EXPECT_TRUE(d.finished());
}

}  // namespace
