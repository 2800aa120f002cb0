// Screen capture, PNG encoding and image decoding.
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/services/ScreenCapture.h"
#include "RenderFixture.h"

using namespace ws;
using namespace ws::test;

namespace {

// Keeps what each coroutine captured, so the test can look at it after the frames have run. The
// frame counters start at -1, which no resumed coroutine leaves behind.
struct Shooter : Behaviour {
    std::shared_ptr<Texture> afterEndOfFrame, awaited;
    int framesAtAwait = -1, framesAtResume = -1;
    Task ReadAfterEndOfFrame() {
        co_await EndOfFrame();
        afterEndOfFrame = ScreenCapture::ReadScreen();
    }
    // The frame count is taken on both sides of the await, so the test can tell how many frames
    // the capture took.
    Task Await() {
        framesAtAwait = Time::frameCount();
        awaited = co_await ScreenCapture::Capture();
        framesAtResume = Time::frameCount();
    }
};

using Capture = RenderFixture;

TEST_F(Capture, ScreenToPngAndBackKeepsEveryPixel) {
    Shooter* shooter = nullptr;
    OpenScene([&] {
        AddSprite("Red", SolidTexture(100, 100, 255, 0, 0), {0.5f, 0, 0}, 1);
        AddSprite("Blue", SolidTexture(60, 200, 0, 0, 255, 160), {0, 0.7f, 0}, 2);
        shooter = GameObject::Create("Shooter")->AddComponent<Shooter>();
    });
    shooter->StartCoroutine(shooter->ReadAfterEndOfFrame());
    world->Frames(1);  // nobody asked for this headless frame: the read draws it
    ASSERT_TRUE(shooter->afterEndOfFrame);
    const Texture& shot = *shooter->afterEndOfFrame;
    EXPECT_EQ(shot.format(), Texture::Format::RGB24);
    EXPECT_EQ(shot.width(), Screen::width());
    EXPECT_EQ(shot.height(), Screen::height());
    // This point is clear of the translucent blue sprite, so the red must come through untinted.
    EXPECT_EQ(WorldPixel(shot, {0.9f, -0.4f, 0}), (Rgb{255, 0, 0}));

    const std::string png = shot.EncodeToPNG();
    // A PNG opens with an 8-byte signature and a 25-byte header chunk, 33 bytes in all; the check
    // keeps the reads at bytes 24 and 25 in range.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(static_cast<int>(png[25]), 2) << "colour type RGB, no alpha";
    EXPECT_EQ(static_cast<int>(png[24]), 8) << "8 bits a channel";

    Texture decoded(1, 1, Texture::Format::RGB24);
    ASSERT_TRUE(decoded.LoadImage(png));
    EXPECT_EQ(decoded.width(), shot.width());
    EXPECT_EQ(decoded.height(), shot.height());
    EXPECT_TRUE(decoded.pixels() == shot.pixels());

    // The default RGBA texture takes the image's size, opaque.
    Texture rgba(1, 1);
    ASSERT_TRUE(rgba.LoadImage(png));
    EXPECT_EQ(rgba.width(), 540);
    EXPECT_EQ(rgba.pixels()[3], 255);
}

TEST_F(Capture, AwaitableAndCallbackSeeTheFrameTheyAskedFor) {
    Shooter* shooter = nullptr;
    SpriteRenderer* sprite = nullptr;
    OpenScene([&] {
        sprite = AddSprite("S", SolidTexture(100, 100, 255, 0, 0), {0, 0, 0}, 0);
        shooter = GameObject::Create("Shooter")->AddComponent<Shooter>();
    });
    shooter->StartCoroutine(shooter->Await());
    world->Frames(1);
    ASSERT_TRUE(shooter->awaited);
    EXPECT_EQ(shooter->framesAtResume, shooter->framesAtAwait + 1) << "the very next frame";
    EXPECT_EQ(WorldPixel(*shooter->awaited, {0, 0, 0}), (Rgb{255, 0, 0}));

    // The earlier capture was red, so a black result proves the picture was drawn after this
    // request and is not an older one handed out again.
    sprite->color = Color::FromBytes(0, 0, 0);
    std::shared_ptr<Texture> got;
    int calls = 0;
    ScreenCapture::CaptureNextFrame([&](std::shared_ptr<Texture> t) {
        got = std::move(t);
        ++calls;
    });
    // With a renderer the callback waits for a frame. Two frames are then run and one call
    // expected, so a request is served once and not repeated.
    EXPECT_EQ(calls, 0);
    world->Frames(2);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(WorldPixel(*got, {0, 0, 0}), (Rgb{0, 0, 0}));
}

TEST(CaptureWithoutRenderer, GivesNullNotACrash) {
    test::TestWorld w;
    EXPECT_EQ(ScreenCapture::ReadScreen(), nullptr);
    bool called = false;
    ScreenCapture::CaptureNextFrame([&](std::shared_ptr<Texture> t) {
        called = true;
        EXPECT_EQ(t, nullptr);
    });
    // No frame was run: without a renderer the callback is called with null before
    // CaptureNextFrame returns, so a caller is not left waiting.
    EXPECT_TRUE(called);
}

TEST(ImageDecode, DamagedOrEmptyBytesFailAndKeepTheTexture) {
    auto good = SolidTexture(3, 2, 1, 2, 3);
    const std::string png = good->EncodeToPNG();
    // Besides plain rubbish this tries a real PNG cut in half, whose start is valid, so a decoder
    // that trusts the header alone would be caught.
    const std::string cases[] = {"", "not an image", png.substr(0, png.size() / 2), std::string(64, '\0')};
    for (const auto& bytes : cases) {
        // The 5 x 4 size differs from the 3 x 2 picture, so a failed load that had already resized
        // the texture would show.
        Texture t(5, 4);
        EXPECT_FALSE(t.LoadImage(bytes)) << bytes.size();
        EXPECT_EQ(t.width(), 5);
        EXPECT_EQ(Texture::Decode(bytes, "case.png"), nullptr);
    }
    auto back = Texture::Decode(png, "ok.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 2);
    EXPECT_TRUE(back->pixels() == good->pixels());
}

}  // namespace
