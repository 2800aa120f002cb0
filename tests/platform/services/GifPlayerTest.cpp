#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/GifPlayer.h"
#include "platform/storage/DataFolder.h"
#include "support/GifMaker.h"
#include "support/TestWorld.h"

using namespace ws;

namespace {

// What a load looked like from the game's side.
struct Outcome {
    int endedAtFrame = -1;
    GifPlayer::State state = GifPlayer::State::None;
    size_t frames = 0;
    int width = 0;
    std::vector<std::string> errors;
    bool operator==(const Outcome&) const = default;
};

enum class Ahead { No, FromFile, FromBytes };

Outcome Load(test::TestWorld& w, const std::string& path, Ahead ahead, size_t maxBytes) {
    Outcome out;
    int frame = 0;
    static int scenes = 0;  // a scene's build is kept by its name: one name per load
    w.Open("Gif" + std::to_string(++scenes), [&] {
        auto* player = GameObject::Create("Gif")->AddComponent<GifPlayer>();
        player->framesPerStep = 2;
        player->limits.maxBytes = maxBytes;
        player->onLoadEnded = [&](GifPlayer& p) {
            out.endedAtFrame = frame;
            out.state = p.state();
            out.frames = p.gifTextureList().size();
            out.width = p.width();
        };
        Log::ClearHistory();
        if (ahead == Ahead::FromFile) player->Prefetch(path);
        if (ahead == Ahead::FromBytes) player->Prefetch(path, Files::Read(path).value_or(""));
        player->StartCoroutine(player->LoadFromFile(path, "com.a"));
    });
    for (frame = 1; frame < 10 && out.endedAtFrame < 0; ++frame) w.Frames(1);
    for (const auto& line : Log::History())
        if (line.find("rror") != std::string::npos) out.errors.push_back(line);
    return out;
}

// A load decoded ahead on a worker thread (from the file, or from the bytes fetched for it) ends
// on the same frame, with the same frames and the same errors, as one decoded on the main thread.
TEST(GifPlayer, APrefetchedLoadPlaysOutLikeADirectOne) {
    test::TestWorld w;
    std::vector<test::GifFrameSpec> five;
    for (unsigned char i = 0; i < 5; ++i) five.push_back(test::Solid(3, 2, i % 3));
    const std::string good = test::MakeGif(3, 2, five);
    const struct {
        const char* what;
        std::string bytes;  // empty: no file
        size_t frames;
        size_t maxBytes = GifLimits{}.maxBytes;
    } cases[] = {
        {"five frames over three steps", good, 5},
        {"cut short in its last frames", good.substr(0, good.size() - 12), 0},
        {"not a GIF", "GIF? no", 0},
        {"missing", "", 0},
        {"larger than the bound", good, 0, good.size() - 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string path = w.dataDir() + "/promo" + std::to_string(n++) + ".gif";
        if (!c.bytes.empty()) {
            ASSERT_TRUE(Files::Write(path, c.bytes));
        }
        const Outcome direct = Load(w, path, Ahead::No, c.maxBytes);
        EXPECT_EQ(direct.frames, c.frames) << c.what;
        EXPECT_GE(direct.endedAtFrame, 0) << c.what;
        EXPECT_EQ(direct.errors.empty(), c.frames > 0) << c.what;
        for (Ahead how : {Ahead::FromFile, Ahead::FromBytes}) {
            if (how == Ahead::FromBytes && c.bytes.empty()) continue;  // nothing was fetched
            const Outcome ahead = Load(w, path, how, c.maxBytes);
            EXPECT_TRUE(ahead == direct) << c.what << " (ahead " << static_cast<int>(how) << "): ended "
                                         << ahead.endedAtFrame << " against " << direct.endedAtFrame;
        }
    }
}

}  // namespace
