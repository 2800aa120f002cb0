/*
 * Checks when scene changes take effect, how background loads report progress and what survives a
 * change. The fixture registers scene A, with a watcher and a loader component, and scene B with
 * three assets, then loads A and runs the frame that makes it active. Tests request a change,
 * advance frames and read the active scene name, the objects found and a shared log. A request is
 * carried out by a later frame, not inside the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"

using namespace ws;

namespace {

std::vector<std::string> g_seen;

struct SceneWatcher : Behaviour {
    // The name is read at the moment of disabling, which shows whether the old scene still counts
    // as active then.
    void OnDisable() override { g_seen.push_back("disable in " + SceneManager::ActiveSceneName()); }
    void Update() override {
        if (requestLoad) {
            requestLoad = false;
            SceneManager::LoadScene("B");
            g_seen.push_back("after request, active " + SceneManager::ActiveSceneName());
        }
    }
    bool requestLoad = false;
};

struct Loader : Behaviour {
    std::shared_ptr<AsyncOperation> op;
    std::vector<float> progress;
    Task Run() {
        op = SceneManager::LoadSceneAsync("B");
        // Holding activation keeps progress at 0.9, so the loop below ends there with scene A, and
        // this coroutine's owner, still alive.
        op->SetAllowSceneActivation(false);
        while (op->progress() < 0.9f) {
            progress.push_back(op->progress());
            co_await NextFrame();
        }
        progress.push_back(op->progress());
    }
};

class CountingPreparer : public AssetPreparer {
public:
    // Atomic because the engine's loader thread may call Decode while a test reads the count;
    // uploaded is a plain int, so Upload has to stay on the thread that runs the frames.
    std::atomic<int> decoded{0};
    int uploaded = 0;
    void Decode(const std::string&) override { decoded.fetch_add(1); }
    void Upload(const std::string&) override { ++uploaded; }
};

}  // namespace

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        g_seen.clear();
        world.engine().RegisterScene("A", [] {
            GameObject::Create("InA")->AddComponent<SceneWatcher>();
            GameObject::Create("Loader")->AddComponent<Loader>();
        });
        world.engine().RegisterScene(
            "B", [] { GameObject::Create("InB"); }, {"one.png", "two.png", "three.png"});
        world.engine().SetAssetPreparer(&preparer);
        world.engine().LoadScene("A");
        world.Frames(1);
    }
    CountingPreparer preparer;  // outlives the engine's loader thread
    test::TestWorld world;
};

TEST_F(Scenes, ALoadTakesEffectNextFrameAndTheOldSceneIsDisabledWhileStillActive) {
    GameObject::Find("InA")->GetComponent<SceneWatcher>()->requestLoad = true;
    // The request is made during this frame's Update, so A stays active to its end. The switch
    // happens in the next frame, where A's objects are disabled before the active name changes.
    world.Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
    world.Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
    EXPECT_EQ(g_seen, (std::vector<std::string>{"after request, active A", "disable in A"}));
    EXPECT_EQ(GameObject::Find("InA"), nullptr);
    EXPECT_NE(GameObject::Find("InB"), nullptr);
}

TEST_F(Scenes, AsyncProgressHoldsAtPointNineUntilReleasedAndASecondReleaseIsHarmless) {
    auto* loader = GameObject::Find("Loader")->GetComponent<Loader>();
    loader->StartCoroutine(loader->Run());
    world.Frames(30);
    ASSERT_TRUE(loader->op);
    EXPECT_FLOAT_EQ(loader->op->progress(), 0.9f);
    EXPECT_FALSE(loader->op->isDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
    EXPECT_EQ(preparer.decoded.load(), 3);
    EXPECT_EQ(preparer.uploaded, 3);
    // Progress only rises, starting from 0, over several frames.
    ASSERT_GE(loader->progress.size(), 3u);
    EXPECT_FLOAT_EQ(loader->progress.front(), 0.0f);
    for (size_t i = 1; i < loader->progress.size(); ++i) EXPECT_GE(loader->progress[i], loader->progress[i - 1]);

    // Keeps the operation reachable past the switch: the Loader belongs to scene A and is
    // destroyed with it, so its pointer cannot be used afterwards.
    auto op = loader->op;
    op->SetAllowSceneActivation(true);
    op->SetAllowSceneActivation(true);
    world.Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    op->SetAllowSceneActivation(true);
    world.Frames(3);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
}

// The scene holding a held-back load is left some other way: that load ends with it, its
// half-built scene goes, and a later asynchronous load runs instead of waiting behind it.
TEST_F(Scenes, LeavingTheSceneOfAHeldBackLoadEndsItSoLaterLoadsRun) {
    world.engine().RegisterScene("C", [] { GameObject::Create("InC"); });
    auto* loader = GameObject::Find("Loader")->GetComponent<Loader>();
    loader->StartCoroutine(loader->Run());
    world.Frames(30);
    ASSERT_FLOAT_EQ(loader->op->progress(), 0.9f);
    // Copied before scene C replaces A and destroys the loader that holds it.
    auto abandoned = loader->op;
    world.engine().LoadScene("C");
    world.Frames(2);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "C");
    EXPECT_EQ(GameObject::Find("InB"), nullptr);

    auto op = SceneManager::LoadSceneAsync("B");
    op->SetAllowSceneActivation(false);
    world.Frames(30);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    op->SetAllowSceneActivation(true);
    world.Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
    // A load ended this way does not report done, so a caller polling isDone alone would keep
    // waiting.
    EXPECT_FALSE(abandoned->isDone());
    abandoned->SetAllowSceneActivation(true);  // too late: nothing happens
    world.Frames(3);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
}

TEST_F(Scenes, SurvivorsKeepTheirChildrenAcrossLoads) {
    GameObject* holder = GameObject::Create("CharParent");
    GameObject* ch = GameObject::Create("Character");
    ch->transform()->SetParent(holder->transform());
    // Only the parent is marked; Character survives because it is a child of it.
    GameObject::DontDestroyOnLoad(holder);
    world.engine().LoadScene("B");
    world.Frames(2);
    EXPECT_NE(GameObject::Find("CharParent"), nullptr);
    EXPECT_NE(GameObject::Find("Character"), nullptr);
    EXPECT_EQ(GameObject::Find("InA"), nullptr);
}

TEST_F(Scenes, UnknownSceneIsAnErrorNotACrash) {
    world.engine().LoadScene("Nowhere");
    // The asynchronous form returns null for an unknown name, so callers have to check before
    // using the operation.
    EXPECT_EQ(world.engine().LoadSceneAsync("Nowhere"), nullptr);
    world.Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
}

TEST_F(Scenes, UnusedAssetReleaseCompletesOnTheNextFrame) {
    int released = 0;
    world.engine().AddUnusedAssetHook([&] { ++released; });
    auto op = Resources::UnloadUnusedAssets();
    // The operation is returned unfinished; one frame completes it, and by then the hook has run
    // once.
    EXPECT_FALSE(op->isDone());
    world.Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(released, 1);
}
