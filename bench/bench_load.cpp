// Cold scene changes: the longest main-thread frame from the change until the new scene is drawn
// whole (every picture decoded), against a change into an empty scene. Each iteration starts
// from an empty picture cache and no animal's parts kept, so no picture is warm.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "game/flow/GameManager.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/ColliderPointer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/render/TexturePreparer.h"
#include "platform/storage/Preferences.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/EventSystem.h"
#include "scenes/FlowBuild.h"
#include "scenes/SceneRegistry.h"
#include "scenes/characters/Characters.h"

namespace ws {
namespace {

constexpr const char* kEmpty = "Empty";

struct Game {
    Game() {
        prefs.OpenInMemory();
        Preferences::SetCurrent(&prefs);
        GameManager::Instance().SelectedChar = 0;
        engine = std::make_unique<Engine>(EngineConfig{});
        engine->SetPreferences(&prefs);
        TexturePreparer::Install(*engine);
        for (System* s : std::initializer_list<System*>{&input, &physics, &events, &pointer, &tweens, &animators})
            engine->AddSystem(s);
        RendererConfig rc;
        rc.width = 540;
        rc.height = 960;
        renderer = std::make_unique<Renderer>(rc);
        engine->AddSystem(renderer.get());
        Assets::SetRoot(WS_BUILD_DIR "/assets");
        TextureCache::SetDrawScale(0.5f);
        RegisterScenes(*engine);
        engine->RegisterScene(kEmpty, [] { flowbuild::MainCamera(); });
    }
    ~Game() {
        engine.reset();
        Preferences::SetCurrent(nullptr);
    }
    double StepMs() {
        auto t0 = std::chrono::steady_clock::now();
        engine->Step();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    Preferences prefs;
    std::unique_ptr<Engine> engine;
    Input input;
    PhysicsWorld physics;
    EventSystem events;
    ColliderPointer pointer;
    TweenService tweens;
    AnimatorSystem animators;
    std::unique_ptr<Renderer> renderer;
};

Game& TheGame() {
    static Game g;
    return g;
}

// From an empty scene and an empty cache into `scene`; frames go on (as a window's do, holding
// its last frame) until the pictures are in, then one is drawn. The longest of them is timed;
// the counters say what the building frame and the first drawing took, and how long until the
// scene was whole.
void ColdChange(benchmark::State& state, const std::string& scene) {
    Game& g = TheGame();
    double build = 0, draw = 0, whole = 0;
    for (auto _ : state) {
        g.engine->LoadScene(kEmpty);
        g.engine->Step();
        characters::ForgetCaches();
        TextureCache::Clear();
        g.engine->LoadScene(scene);
        const auto t0 = std::chrono::steady_clock::now();
        double longest = g.StepMs();  // the frame that builds the scene
        build += longest;
        while (TextureCache::Decoding() > 0) longest = std::max(longest, g.StepMs());
        const auto t1 = std::chrono::steady_clock::now();
        g.renderer->EnsureDrawn();
        const double drawn = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t1).count();
        draw += drawn;
        whole += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(std::max(longest, drawn) / 1000.0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["build_ms"] = build / n;
    state.counters["first_draw_ms"] = draw / n;
    state.counters["ms_to_whole"] = whole / n;
}

void BM_ColdSceneChange(benchmark::State& state, const char* scene) { ColdChange(state, scene); }
void BM_ColdSceneChange_Empty(benchmark::State& state) { ColdChange(state, kEmpty); }

#define WS_COLD(name, scene)                                                                          \
    BENCHMARK_CAPTURE(BM_ColdSceneChange, name, scene)->UseManualTime()->Unit(benchmark::kMillisecond) \
        ->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true)
WS_COLD(menu, "1.Mainmenu");
WS_COLD(selection, "2.CharacterSelection");
WS_COLD(loading, "LoadingScene");
WS_COLD(salon, "3.WorkingScene");
WS_COLD(verdict, "4.VictoryScene");
WS_COLD(final, "5.FinalScene");
WS_COLD(minigame, "MiniGame");
BENCHMARK(BM_ColdSceneChange_Empty)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace ws

BENCHMARK_MAIN();
