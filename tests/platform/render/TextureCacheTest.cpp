#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/render/TexturePreparer.h"
#include "RenderFixture.h"

using namespace ws;
using namespace ws::test;

namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    std::string dir = FreshDir("textures");
    std::string oldRoot = TextureCache::Root();

    void SetUp() override {
        TextureCache::Clear();
        TextureCache::SetRoot(dir);
        Write("a.png", SolidTexture(4, 2, 9, 8, 7)->EncodeToPNG());
        Write("b.png", SolidTexture(2, 2, 1, 1, 1)->EncodeToPNG());
        Write("broken.png", "\x89PNG\r\n\x1a\n not really");
        Log::ClearHistory();
    }
    void TearDown() override {
        TextureCache::Clear();
        TextureCache::SetRoot(oldRoot);
    }
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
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
    EXPECT_EQ(TextureCache::Get("a.png"), a);
    auto sprite = Sprite::FromAsset("b.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(TextureCache::Size(), 2u);

    sprite.reset();
    EXPECT_EQ(TextureCache::ReleaseUnused(), 1u) << "only b was unreferenced";
    EXPECT_EQ(TextureCache::Size(), 1u);
    a.reset();
    EXPECT_EQ(TextureCache::ReleaseUnused(), 1u);
    EXPECT_EQ(TextureCache::Size(), 0u);
}

TEST_F(TextureCacheTest, MissingAndDamagedFilesAreLoggedOnceAndGiveNull) {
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
    w.engine().RegisterScene("Next", [&] { held = Sprite::FromAsset("a.png"); }, {"a.png", "b.png", "sound.wav"});
    auto op = w.engine().LoadSceneAsync("Next");
    for (int i = 0; i < 20 && !op->isDone(); ++i) w.Frames(1);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(TextureCache::Size(), 2u) << "both images decoded before the build";
    ASSERT_TRUE(held);
    w.engine().UnloadUnusedAssets();
    w.Frames(1);
    EXPECT_EQ(TextureCache::Size(), 1u) << "the scene still holds a.png";
}

}  // namespace
