/*
 * Exercises a process-wide picture cache from the first request for a file, through decoding, to
 * release and reuse. The fixture points the cache at a fresh folder of tiny PNGs and restores the
 * root and the byte bound afterwards, since this state outlives a single test. A picture stays
 * cached while something references it; once released, its pixels may wait in a bounded store of
 * recent ones. The tests judge this by entry counts, byte totals, decode counters and the number
 * of log lines. Hand-built PNGs cover both refusals: by the header check, and later by the
 * decoder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/render/TexturePreparer.h"
#include "RenderFixture.h"

using namespace ws;
using namespace ws::test;

namespace {

// Declared ahead because tests above its definition need these bytes.
std::string UndecodablePng();

class TextureCacheTest : public ::testing::Test {
protected:
    std::string dir = FreshDir("textures");
    // Read when the fixture is constructed, before SetUp changes the root, so TearDown has the
    // earlier value to put back.
    std::string oldRoot = TextureCache::Root();

    // The tests compare Counts() and Size() with absolute numbers, so they depend on starting from
    // a cleared cache. Decoded at four bytes a pixel, a.png takes 4 * 2 * 4 = 32 bytes and b.png
    // 16. The log is cleared last so that only lines from the test itself are counted.
    void SetUp() override {
        TextureCache::Clear();
        TextureCache::SetRoot(dir);
        Write("a.png", SolidTexture(4, 2, 9, 8, 7)->EncodeToPNG());
        Write("b.png", SolidTexture(2, 2, 1, 1, 1)->EncodeToPNG());
        // A correct PNG signature with no header chunk behind it, so Get refuses it at once
        // instead of handing out a texture that fails later.
        Write("broken.png", "\x89PNG\r\n\x1a\n not really");
        Log::ClearHistory();
    }
    void TearDown() override {
        TextureCache::Clear();
        TextureCache::SetRecentBytes(TextureCache::kRecentBytes);
        TextureCache::SetRoot(oldRoot);
    }
    void Write(const std::string& name, const std::string& bytes) {
        // The stream is a temporary: it is closed and flushed at the end of this statement, so the
        // file is complete before the next call reads it.
        std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) { return Files::Read(dir + "/" + name).value_or(""); }
    // Holds the named pictures, decoded.
    static std::vector<std::shared_ptr<Texture>> Hold(std::initializer_list<const char*> names) {
        // Each picture is finished before the next is requested. A null stays in its place, so
        // indexes match the names given. The returned vector holds the references: ignoring the
        // result drops them at once.
        std::vector<std::shared_ptr<Texture>> held;
        for (const char* n : names) {
            held.push_back(TextureCache::Get(n));
            if (held.back()) held.back()->WaitReady();
        }
        return held;
    }
    static size_t LinesContaining(const std::string& text) {
        const auto& h = Log::History();
        return static_cast<size_t>(
            std::count_if(h.begin(), h.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
};

TEST_F(TextureCacheTest, SharesWhileReferencedAndReleasesTheUnused) {
    auto a = TextureCache::Get("a.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->width(), 4);
    EXPECT_EQ(a->name(), "a.png");
    // Comparing the pointers shows that a second request yields the same object, not an equal
    // copy.
    EXPECT_EQ(TextureCache::Get("a.png"), a);
    auto sprite = Sprite::FromAsset("b.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(TextureCache::Size(), 2u);

    // The sprite held the last reference to b.png outside the cache, so dropping it makes that
    // entry releasable while `a` still protects the other.
    sprite.reset();
    EXPECT_EQ(TextureCache::ReleaseUnused(), 1u) << "only b was unreferenced";
    EXPECT_EQ(TextureCache::Size(), 1u);
    a.reset();
    EXPECT_EQ(TextureCache::ReleaseUnused(), 1u);
    EXPECT_EQ(TextureCache::Size(), 0u);
}

TEST_F(TextureCacheTest, MissingAndDamagedFilesAreLoggedOnceAndGiveNull) {
    // Repeating the requests shows that a failure is remembered: nine failing calls leave one log
    // line per file, and the sprite route adds none of its own.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(TextureCache::Get("art/none.png"), nullptr);
        EXPECT_EQ(TextureCache::Get("broken.png"), nullptr);
        EXPECT_EQ(Sprite::FromAsset("art/none.png"), nullptr);
    }
    EXPECT_EQ(LinesContaining("Missing asset: " + dir + "/art/none.png"), 1u);
    EXPECT_EQ(LinesContaining("broken.png"), 1u);
    EXPECT_EQ(TextureCache::Size(), 0u);
}

TEST_F(TextureCacheTest, AsyncLoadsDecodeAheadAndUnloadReleases) {
    test::TestWorld w;
    TexturePreparer::Install(w.engine());
    std::shared_ptr<Sprite> held;
    // The build uses a.png alone, so b.png can only arrive through the list. The list's sound.wav
    // must not count as a picture or hold up the load.
    w.engine().RegisterScene("Next", [&] { held = Sprite::FromAsset("a.png"); }, {"a.png", "b.png", "sound.wav"});
    auto op = w.engine().LoadSceneAsync("Next");
    // The frame limit turns a load that never finishes into a failed assertion instead of a hang.
    for (int i = 0; i < 20 && !op->isDone(); ++i) w.Frames(1);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(TextureCache::Size(), 2u) << "both images decoded before the build";
    ASSERT_TRUE(held);
    w.engine().UnloadUnusedAssets();
    w.Frames(1);
    EXPECT_EQ(TextureCache::Size(), 1u) << "the scene still holds a.png";
}

TEST_F(TextureCacheTest, PicturesAreKeptAtTheDrawnSizeAndMeasuredAtTheirOwn) {
    // The scale matters when the picture is requested: 4 x 2 at 0.5 is kept as 2 x 1, or 8 bytes.
    // It is put back right after the request because the fixture does not reset it.
    TextureCache::SetDrawScale(0.5f);
    auto sprite = Sprite::FromAsset("a.png");
    TextureCache::SetDrawScale(1.0f);
    ASSERT_TRUE(sprite);
    const Texture& t = *sprite->texture;
    EXPECT_EQ(t.width(), 2);
    EXPECT_EQ(t.height(), 1);
    EXPECT_EQ(t.sourceWidth(), 4);
    EXPECT_EQ(t.sourceHeight(), 2);
    EXPECT_EQ(sprite->w, 4) << "regions and world sizes stay those of the artist's picture";
    EXPECT_EQ(t.pixels(), (std::vector<uint8_t>{9, 8, 7, 255, 9, 8, 7, 255}));
}

// A scene change drops what only the old scene used, and keeps what the new one lists.
TEST_F(TextureCacheTest, ASceneChangeReleasesTheOldScenesPictures) {
    test::TestWorld w;
    TexturePreparer::Install(w.engine());
    std::shared_ptr<Sprite> held;
    w.Open("First", [&] { held = Sprite::FromAsset("a.png"); });
    // Building this scene drops the last outside reference to a.png, while b.png is held by
    // nothing but the scene's list.
    w.engine().RegisterScene("Second", [&] { held.reset(); }, {"b.png"});
    TextureCache::Preload("b.png");
    ASSERT_EQ(TextureCache::Size(), 2u);
    w.engine().LoadScene("Second");
    w.Frames(1);
    EXPECT_EQ(TextureCache::Size(), 1u);
    // The byte total tells which picture stayed: 16 is b.png, whereas a.png would give 32.
    EXPECT_EQ(TextureCache::PixelBytes(), 2u * 2 * 4) << "b.png, listed by the new scene, stayed";
}

TEST_F(TextureCacheTest, APictureThatFailsOnTheLoaderThreadIsClearAndForgotten) {
    Write("late.png", UndecodablePng());
    auto t = TextureCache::Get("late.png");
    ASSERT_TRUE(t) << "its header is sound: the size is known at once";
    t->WaitReady();
    // A failed 4 x 4 picture reads as 64 zero bytes, fully transparent, so whoever already holds
    // the texture can go on using it.
    EXPECT_EQ(t->pixels(), std::vector<uint8_t>(4 * 4 * 4, 0));
    // The entry is gone even though `t` still references the texture; failure removes it without
    // waiting for a release.
    EXPECT_EQ(TextureCache::Size(), 0u);
    EXPECT_EQ(TextureCache::Get("late.png"), nullptr) << "not retried";
    EXPECT_EQ(LinesContaining("late.png"), 1u);

    // Another file with the same bytes fails alike, whether it shared the decode or not.
    Write("late-again.png", UndecodablePng());
    Write("late-twin.png", UndecodablePng());
    for (auto& held : Hold({"late-again.png", "late-twin.png"})) ASSERT_TRUE(held);
    EXPECT_EQ(TextureCache::Size(), 0u);
    // The bytes are identical, but the failure is remembered and logged under each name
    // separately.
    for (const char* n : {"late-again.png", "late-twin.png"}) {
        EXPECT_EQ(TextureCache::Get(n), nullptr) << n;
        EXPECT_EQ(LinesContaining(n), 1u) << n;
    }
}

// A scene visited again gets its pictures back without decoding them, while they fit the bound.
TEST_F(TextureCacheTest, ADroppedPictureComesBackUndecodedUntilOlderOnesPushItOut) {
    Write("c.png", SolidTexture(2, 2, 3, 3, 3)->EncodeToPNG());
    Write("d.png", SolidTexture(2, 2, 4, 4, 4)->EncodeToPNG());
    TextureCache::SetRecentBytes(2 * (2 * 2 * 4));  // two of b, c and d
    auto held = Hold({"b.png", "c.png", "d.png"});
    // A plain pointer serves to recognise the object later without keeping it referenced.
    const Texture* c = held[1].get();
    // Releasing inside the loop fixes the order of dropping. Each picture takes 16 bytes, so b and
    // c fill the 32-byte bound and d pushes b out.
    for (auto& t : held) {  // dropped one by one: b is the oldest
        t.reset();
        TextureCache::ReleaseUnused();
    }
    EXPECT_EQ(TextureCache::Size(), 0u);
    EXPECT_EQ(TextureCache::RecentBytes(), 32u);
    EXPECT_EQ(TextureCache::Counts().decoded, 3u);

    auto again = TextureCache::Get("c.png");
    EXPECT_EQ(again.get(), c);
    EXPECT_TRUE(again->ready()) << "no decode to wait for";
    EXPECT_EQ(TextureCache::Counts().reused, 1u);
    EXPECT_EQ(TextureCache::RecentBytes(), 16u) << "taken back out";

    auto b = TextureCache::Get("b.png");
    EXPECT_EQ(TextureCache::Counts().decoded, 4u) << "b was pushed out";
    EXPECT_EQ(b->pixels(), (std::vector<uint8_t>{1, 1, 1, 255, 1, 1, 1, 255, 1, 1, 1, 255, 1, 1, 1, 255}));
    b.reset();
    again.reset();

    // At another drawn size the same file is another picture.
    TextureCache::ReleaseUnused();
    // c.png has just been dropped at full size, yet a request at half scale must decode again,
    // giving 1 x 1 and a fifth decode.
    TextureCache::SetDrawScale(0.5f);
    auto half = TextureCache::Get("c.png");
    TextureCache::SetDrawScale(1.0f);
    EXPECT_EQ(half->width(), 1);
    EXPECT_EQ(TextureCache::Counts().decoded, 5u);
}

// Animals share parts drawn alike, each in its own folder.
TEST_F(TextureCacheTest, FilesWithTheSameBytesShareOneTexture) {
    Write("twin.png", Read("a.png"));
    auto held = Hold({"a.png", "twin.png", "b.png"});
    EXPECT_EQ(held[0], held[1]);
    EXPECT_NE(held[0], held[2]);
    // Size counts names, so the twins make two entries, while PixelBytes counts their common
    // texture once.
    EXPECT_EQ(TextureCache::Size(), 3u);
    EXPECT_EQ(TextureCache::PixelBytes(), 32u + 16u) << "a held once";
    EXPECT_EQ(TextureCache::Counts().decoded, 2u);
    EXPECT_EQ(TextureCache::Counts().shared, 1u);

    // held[1] still points to the same texture, so neither of its two names can be released.
    held[0].reset();
    EXPECT_EQ(TextureCache::ReleaseUnused(), 0u) << "still held as twin.png";
    held.clear();
    EXPECT_EQ(TextureCache::ReleaseUnused(), 3u);
    EXPECT_EQ(TextureCache::RecentBytes(), 32u + 16u);
    EXPECT_TRUE(TextureCache::Get("twin.png")->ready()) << "back from the dropped ones";
    EXPECT_EQ(TextureCache::Counts().decoded, 2u);
}

// Whatever is not held is read again: the art gallery reads a page's pictures again when it is
// turned back to, and the assets folder may be another one by then. A changed file shows as it is.
TEST_F(TextureCacheTest, AFileChangedAfterItsPictureWasDroppedIsDecodedAfresh) {
    const std::string old = Read("a.png");
    // The result is discarded, so a.png is unreferenced by the time ReleaseUnused runs.
    Hold({"a.png"});
    TextureCache::ReleaseUnused();
    Write("a.png", SolidTexture(4, 2, 50, 60, 70)->EncodeToPNG());
    auto now = TextureCache::Get("a.png");
    EXPECT_EQ(std::vector<uint8_t>(now->pixels().begin(), now->pixels().begin() + 4), (std::vector<uint8_t>{50, 60, 70, 255}));
    // The name and dimensions match the dropped picture but the bytes do not, so nothing may be
    // reused.
    EXPECT_EQ(TextureCache::Counts().reused, 0u);
    Write("old.png", old);
    EXPECT_EQ(TextureCache::Get("old.png")->pixels()[0], 9) << "the old bytes, under another name, are still known";
    EXPECT_EQ(TextureCache::Counts().reused, 1u);
}

// A PNG header claiming w x h, then `tail` where the pixel data would be.
std::string PngClaiming(uint32_t w, uint32_t h, const std::string& tail = "IDAT junk junk junk") {
    std::string b = "\x89PNG\r\n\x1a\n";
    b += std::string("\0\0\0\x0dIHDR", 8);
    // Width and height go in most significant byte first, as PNG requires: 8193 becomes 00 00 20
    // 01.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xff);
    // These five bytes declare 8-bit RGBA and complete the 13-byte header. Explicit lengths are
    // needed because a plain literal would end at its first zero byte. In the default tail, the
    // letters IDAT fall where a chunk length belongs and read as over a billion bytes, hence
    // "truncated".
    b += std::string("\x08\x06\0\0\0", 5) + "crc!" + tail;
    return b;
}

// Well-formed chunks around pixel data the decoder cannot use.
std::string UndecodablePng() {
    // The IDAT length of 10 matches its ten junk bytes and IEND follows, so a walk over the chunks
    // succeeds and only decompression fails.
    return PngClaiming(4, 4, std::string("\0\0\0\x0aIDATjunkjunkjkcrc!", 22) + std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12));
}

TEST(TextureHeader, SizeIsCheckedBeforeDecoding) {
    struct Case {
        std::string bytes;
        const char* mentions;  // empty: the header is acceptable
    };
    // The pair 8192 and 8193 pins the largest accepted side from both directions.
    const Case cases[] = {
        {PngClaiming(60000, 60000), "claims 60000 x 60000 pixels"},
        {PngClaiming(8193, 4), "claims 8193 x 4"},
        {PngClaiming(0, 4), "claims 0 x 4"},
        {PngClaiming(8192, 8192, std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12)), ""},
        {PngClaiming(8192, 8192), "truncated"},
        {PngClaiming(4, 4, std::string("\0\x05\0\x06bKGD", 8) + "short"), "truncated"},
        {"GIF89a and more than enough bytes here", "not a PNG"},
        {"\x89PNG\r\n\x1a\n short", "not a PNG"},
        {"", "no data"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(Texture::CheckHeader(c.bytes, &why), *c.mentions == '\0') << c.mentions << ": " << why;
        // Searching for an empty string succeeds at position 0, so for the acceptable header only
        // the check above decides.
        EXPECT_NE(why.find(c.mentions), std::string::npos) << why;
    }
    Log::ClearHistory();
    EXPECT_EQ(Texture::Decode(PngClaiming(60000, 60000), "huge.png"), nullptr);
    EXPECT_EQ(Log::History().size(), 1u);
    std::string why;
    EXPECT_TRUE(Texture::CheckHeader(UndecodablePng(), &why)) << why;
    EXPECT_EQ(Texture::Decode(UndecodablePng(), "junk.png"), nullptr) << "the decoder itself refuses it";
}

// A failed decode on the loader thread leaves nothing behind (the sanitizer run checks leaks).
TEST_F(TextureCacheTest, UndecodablePicturesOnTheLoaderThreadLeakNothing) {
    Write("junk.png", UndecodablePng());
    test::TestWorld w;
    TexturePreparer::Install(w.engine());
    // The build is empty, so the list alone brings the pictures in. The bad one must neither stall
    // the load nor keep a.png from being cached.
    w.engine().RegisterScene("Junk", [] {}, {"junk.png", "a.png"});
    auto op = w.engine().LoadSceneAsync("Junk");
    for (int i = 0; i < 20 && !op->isDone(); ++i) w.Frames(1);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(LinesContaining("junk.png"), 1u);
    EXPECT_EQ(TextureCache::Size(), 1u);
}

}  // namespace
