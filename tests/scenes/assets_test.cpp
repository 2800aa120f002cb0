// Every asset the game names is built and decodes; every scene opens without a missing or damaged
// asset; the developer gallery lays out every page.
#include <gtest/gtest.h>

#include "app/RuntimeSystems.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/ColliderPointer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/TexturePreparer.h"
#include "platform/services/Settings.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/ArtGallery.h"
#include "scenes/AssetCheck.h"
#include "scenes/GameScenes.h"
#include "support/TestWorld.h"

namespace ws::test {
namespace {

namespace fs = std::filesystem;

// Pictures, sounds and fonts are loaded from the build folder, while names and declared sizes are
// read from the source folder, so the static checks compare one with the other.
const std::string kAssets = WS_BUILD_DIR "/assets";
const std::string kSource = WS_SOURCE_DIR;

std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += "  " + l + "\n";
    return s;
}

// Faults are known by their wording alone. If a loader's message is reworded, this has to follow,
// or the scene tests would stop noticing that fault.
bool IsAssetFault(const std::string& line) {
    return line.find("Missing asset") != std::string::npos || line.find("Damaged") != std::string::npos ||
           line.find("Cannot decode") != std::string::npos;
}

// Log lines about missing or undecodable assets while alive.
class AssetFaults {
public:
    AssetFaults() {
        // The hook holds `this`, so the object must stay where it is until its destructor removes
        // the hook.
        id_ = Log::AddHook([this](const std::string& text, const std::string&, LogType) {
            if (IsAssetFault(text)) lines.push_back(text);
        });
    }
    ~AssetFaults() { Log::RemoveHook(id_); }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

// The program's services, headless, with the built assets as roots.
struct Presentation {
    RuntimeSystems systems;
    Settings settings;

    // Only a reference: the world that owns the engine must be declared before the Presentation,
    // so that it is destroyed after it.
    Engine& engine;
    explicit Presentation(Engine& e, int w = 540, int h = 960) : engine(e) {
        // The roots are set and the caches emptied before anything loads, so that pictures and
        // sounds come from the built assets and not from what an earlier test left behind.
        TextureCache::SetRoot(kAssets);
        TextureCache::Clear();
        Assets::SetRoot(kAssets);
        AudioClip::ClearCache();
        Text::SetFontPath(kAssets + "/fonts/Rounded.ttf");
        std::string error;
        if (settings.Load(kAssets + "/settings.json", kAssets, &error)) Settings::SetCurrent(&settings);
        RendererConfig rc;
        rc.width = w;
        rc.height = h;
        // The renderer is in place before AddTo() hands the systems to the engine.
        systems.renderer = std::make_unique<Renderer>(rc);
        TexturePreparer::Install(e);
        systems.AddTo(e);
    }
    ~Presentation() {
        engine.Shutdown();  // objects go while the renderer that drew them lives
        systems.RemoveFrom(engine);
        // The current settings may point at the member of this object, so the pointer is cleared
        // before that member goes.
        Settings::SetCurrent(nullptr);
    }
};

// ---- the static check

TEST(Assets, EveryNamedAssetIsBuiltAndDecodes) {
    ASSERT_TRUE(fs::is_directory(kAssets)) << "build the assets first (target ws_assets): " << kAssets;
    auto named = LiteralsInSources(kSource + "/src", kSource);
    // A floor on the count, since a scan that found nothing would give an empty fault list and
    // pass.
    ASSERT_GT(named.size(), 20u) << "the scan found almost no asset names in src/";
    auto fromData = PicturesInArtData(kSource + "/assets/art", kAssets, kSource);
    ASSERT_FALSE(fromData.empty()) << "the scan found no pictures named by the art's data files";
    named.insert(named.end(), fromData.begin(), fromData.end());
    // Both lists go through one call, which also turns data files that did not parse into faults.
    const auto faults = CheckAssets(named, kAssets);
    EXPECT_TRUE(faults.empty()) << faults.size() << " named assets are missing or damaged:\n" << Join(faults);
}

TEST(Assets, ReadmeSizesMatchTheBuiltPictures) {
    const auto rows = SizesInReadmes(kSource + "/assets/art", kSource);
    ASSERT_GT(rows.size(), 100u);
    std::vector<std::string> faults;
    // Faults are gathered rather than asserted one by one, so that a single run lists all the
    // mismatched rows.
    for (const auto& r : rows) {
        auto tex = Texture::Load(kAssets + "/" + r.asset);
        if (!tex) {
            faults.push_back(r.asset + " (listed in " + r.where + "): not built");
        } else if (tex->width() != r.width || tex->height() != r.height) {
            faults.push_back(r.asset + " (listed in " + r.where + "): " + std::to_string(tex->width()) + " x " +
                             std::to_string(tex->height()) + ", listed as " + std::to_string(r.width) + " x " +
                             std::to_string(r.height));
        }
    }
    EXPECT_TRUE(faults.empty()) << Join(faults);
}

// The checker itself: a fixture folder with a good, a damaged and an absent file of each kind.
TEST(Assets, CheckerNamesEachBadFileAndWhoNamesIt) {
    const std::string dir = FreshDir("assetcheck");
    fs::create_directories(dir + "/art/x");
    fs::create_directories(dir + "/sounds");
    fs::create_directories(dir + "/fonts");
    // The good files are copies of built assets, so this test needs the assets built as well.
    fs::copy_file(kAssets + "/art/common/sparkle.png", dir + "/art/x/good.png");
    fs::copy_file(kAssets + "/fonts/Rounded.ttf", dir + "/fonts/good.ttf");
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // checker reads them.
    std::ofstream(dir + "/art/x/bad.png") << "not a picture";
    std::ofstream(dir + "/sounds/bad.ogg") << "not a sound";
    // At 17 bytes the text passes the font check's 12-byte minimum, so it is the tag "not " that
    // gets refused.
    std::ofstream(dir + "/fonts/bad.ttf") << "not a font at all";
    struct Case {
        std::string asset;
        const char* fault;  // null: no fault
    } cases[] = {
        {"art/x/good.png", nullptr},          {"fonts/good.ttf", nullptr},
        {"art/x/bad.png", "does not decode"}, {"sounds/bad.ogg", "does not decode"},
        {"fonts/bad.ttf", "does not decode"}, {"art/x/gone.png", "missing"},
        {"sounds/gone.ogg", "missing"},
    };
    for (const auto& c : cases) {
        // One asset per call, so that the single expected fault can only belong to this case.
        const auto faults = CheckAssets({{c.asset, "src/a.cpp:7"}}, dir);
        if (!c.fault) {
            EXPECT_TRUE(faults.empty()) << c.asset << ":\n" << Join(faults);
            continue;
        }
        ASSERT_EQ(faults.size(), 1u) << c.asset;
        EXPECT_NE(faults[0].find(c.asset + " (named in src/a.cpp:7)"), std::string::npos) << faults[0];
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
    // CheckAssets left the root at the fixture folder; it is put back and the sounds are dropped
    // for the tests that follow in this process.
    Assets::SetRoot(kAssets);
    AudioClip::ClearCache();
}

TEST(Assets, ScansFindLiteralsAndDataFilePictures) {
    const std::string dir = FreshDir("assetscan");
    fs::create_directories(dir + "/src/s");
    fs::create_directories(dir + "/art/a/sub");
    // Three names should come out of these lines: the prefix on the third has no extension, and
    // the picture after it sits in a comment.
    std::ofstream(dir + "/src/s/X.cpp") << "auto a = \"art/a/p.png\";\n"
                                         << "Play(\"sounds/click.ogg\"); Font(\"fonts/R.ttf\");\n"
                                         << "auto prefix = \"art/items/cap_\";  // \"art/a/in_comment.png\"\n";
    std::ofstream(dir + "/art/a/sub/d.json") << R"({"parts":[{"file":"sub/q.png"},{"image":"r.png","w":3}],"n":"x"})";
    std::ofstream(dir + "/art/a/broken.json") << "{";
    // An empty file is enough, because the scan only asks whether the picture exists and does not
    // decode it.
    std::ofstream(dir + "/art/a/sub/r.png") << "";

    const auto lit = LiteralsInSources(dir + "/src", dir);
    ASSERT_EQ(lit.size(), 3u);
    EXPECT_EQ(lit[0].asset, "art/a/p.png");
    EXPECT_EQ(lit[0].where, "src/s/X.cpp:1");
    EXPECT_EQ(lit[1].asset, "sounds/click.ogg");
    EXPECT_EQ(lit[2].asset, "fonts/R.ttf");

    // The assets folder is the art's parent here: r.png is found beside the file, q.png above it.
    auto pics = PicturesInArtData(dir + "/art", dir, dir);
    // Directory iteration has no fixed order, so the results are sorted before they are checked by
    // index.
    std::sort(pics.begin(), pics.end(), [](auto& a, auto& b) { return a.asset < b.asset; });
    ASSERT_EQ(pics.size(), 3u);
    EXPECT_EQ(pics[0].asset, "art/a/broken.json");
    EXPECT_NE(pics[0].where.find("not JSON"), std::string::npos);
    EXPECT_EQ(pics[1].asset, "art/a/sub/r.png");
    // Tried in turn are art/a/sub/sub/q.png, art/a/sub/q.png and art/sub/q.png; the first is what
    // gets reported.
    EXPECT_EQ(pics[2].asset, "art/a/sub/sub/q.png");  // not found anywhere: named from its own folder
    EXPECT_EQ(pics[2].where, "art/a/sub/d.json");
}

// ---- the dynamic check: every scene of the game, opened headless for half a second

void SaveShot(Renderer& r, const std::string& path) {
    auto px = r.ReadPixels();
    // A failed ASSERT leaves only this function, so the calling test goes on without the shot.
    ASSERT_NE(px, nullptr) << path;
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << px->EncodeToPNG();
}

// Opens one registered scene headless with the program's services, draws 30 frames and returns
// the asset faults logged meanwhile; with `shot`, saves the last frame there.
std::vector<std::string> OpenScene(const std::function<void(Engine&)>& registerAll, const std::string& name,
                                   const std::string& shot = {}) {
    // Declared first, so the hook already listens while the services start. The lines are copied
    // on return, before the world is torn down, so what teardown logs is not in the result.
    AssetFaults faults;
    TestWorld world;
    // Without a shot the view is 540 x 960; with one it is 1080 x 1920, the same shape at twice
    // the size.
    Presentation p(world.engine(), shot.empty() ? 540 : 1080, shot.empty() ? 960 : 1920);
    EXPECT_TRUE(p.systems.renderer->ok()) << p.systems.renderer->error();
    registerAll(world.engine());
    world.engine().LoadScene(name);
    for (int i = 0; i < 30; ++i) {
        p.systems.renderer->RequestFrame();  // draw, so that every drawn picture is fetched
        world.Frames(1);
    }
    if (!shot.empty()) SaveShot(*p.systems.renderer, shot);
    return faults.lines;
}

// Proves that OpenScene can see a fault at all; without it the test of the real scenes could pass
// because nothing was being caught.
TEST(Assets, SceneCheckCatchesAPictureThatIsNotThere) {
    auto faults = OpenScene([](Engine& e) {
        e.RegisterScene("Broken", [] {
            GameObject::Create("Ghost")->AddComponent<SpriteRenderer>()->sprite = Sprite::FromAsset("art/none/ghost.png");
        });
    }, "Broken");
    // The sprite is there for all 30 frames, yet its missing picture may be logged only once.
    ASSERT_EQ(faults.size(), 1u) << Join(faults);
    EXPECT_NE(faults[0].find("art/none/ghost.png"), std::string::npos) << faults[0];
}

// Every scene of the game, opened headless for half a second; with WS_GALLERY_SHOTS set, a shot
// of each goes to scene_<name>.png there.
TEST(Assets, EverySceneOpensWithoutAssetFaults) {
    const char* shots = std::getenv("WS_GALLERY_SHOTS");
    std::vector<std::string> names;
    {
        // This world serves only to list the scene names. Its scope ends before the first scene
        // opens, so it does not overlap with the worlds OpenScene makes.
        TestWorld probe;
        RegisterGameScenes(probe.engine());
        for (const auto& d : probe.engine().scenes()) names.push_back(d.name);
    }
    ASSERT_GE(names.size(), 9u);
    for (const auto& name : names) {
        // Each scene gets a fresh world and fresh services, so a fault is charged to the scene
        // that logged it.
        const auto faults = OpenScene(RegisterGameScenes, name,
                                      shots ? std::string(shots) + "/scene_" + name + ".png" : std::string());
        EXPECT_TRUE(faults.empty()) << "scene \"" << name << "\" logged:\n" << Join(faults);
    }
}

// ---- the developer gallery

std::vector<Button*> ButtonsOf(GameObject* root) {
    std::vector<Button*> out;
    std::vector<Transform*> stack{root->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (!t->gameObject()->activeInHierarchy()) continue;
        if (auto* b = t->gameObject()->GetComponent<Button>()) out.push_back(b);
        for (Transform* c : t->children()) stack.push_back(c);
    }
    return out;
}

// Walks every page through its own next button; with WS_GALLERY_SHOTS set, saves a PNG of each.
TEST(ArtGalleryScene, WalksEveryPageWithoutAssetFaults) {
    const char* shots = std::getenv("WS_GALLERY_SHOTS");
    AssetFaults faults;
    TestWorld world;
    Presentation p(world.engine(), shots ? 1080 : 540, shots ? 1920 : 960);
    ASSERT_TRUE(p.systems.renderer->ok());
    // The page number is static and outlives a scene, so it is reset before the gallery loads; the
    // loop below expects to start on page 0.
    ArtGallery::page = 0;
    RegisterArtGallery(world.engine());
    world.engine().LoadScene(kArtGalleryScene);
    world.Frames(2);
    auto* gallery = GameObject::FindObjectOfType<ArtGallery>();
    ASSERT_NE(gallery, nullptr);
    // The floor keeps the loop from passing with few or no pages to walk.
    ASSERT_GE(gallery->pageCount, 30);
    for (int n = 0; n < gallery->pageCount; ++n) {
        SCOPED_TRACE("page " + std::to_string(n));
        EXPECT_EQ(ArtGallery::page, n);
        // Finding the page by its number shows that the click in the previous round really built
        // the next page.
        GameObject* page = GameObject::Find("Page" + std::to_string(n));
        ASSERT_NE(page, nullptr);
        if (shots) {
            p.systems.renderer->RequestFrame();
            world.Frames(1);
            char file[32];
            std::snprintf(file, sizeof file, "/page_%02d.png", n);
            SaveShot(*p.systems.renderer, shots + std::string(file));
        }
        // Prev and next go one page either way; the last page has no next.
        std::vector<int> targets;
        Button* next = nullptr;
        for (Button* b : ButtonsOf(page))
            for (const auto& l : b->boundListeners()) {
                EXPECT_EQ(l.operation, "ArtGallery.Page");
                targets.push_back(l.argument);
                // Next is recognised by its argument, n + 1, and not by its name or place on the
                // page.
                if (l.argument == n + 1) next = b;
            }
        // Built in ascending order, so only `targets` needs sorting. Page 0 wants {1}, page 5 of a
        // longer gallery {4, 6}, and the last page only the one before it. A doubled or stray
        // button makes the lists differ.
        std::vector<int> want;
        if (n > 0) want.push_back(n - 1);
        if (n + 1 < gallery->pageCount) want.push_back(n + 1);
        std::sort(targets.begin(), targets.end());
        EXPECT_EQ(targets, want);
        // The click asks for page n + 1 and the frame after it lets the change take effect before
        // the next round checks it. On the last page `next` stays null and the walk ends.
        if (next) next->Click();
        world.Frames(1);
    }
    EXPECT_TRUE(faults.lines.empty()) << Join(faults.lines);
    gallery->Page(1000);
    EXPECT_EQ(ArtGallery::page, gallery->pageCount - 1) << "a page past the end shows the last";
    // The Presentation destructor calls Shutdown() again, so it has to bear a second call.
    world.engine().Shutdown();
}

}  // namespace
}  // namespace ws::test
