// The busiest salon frame: scissors swept across every strand of the largest real hair group,
// 200 live foams, every particle system playing. Logic only, then drawn headless at 540 x 960; each
// against the same frame with the hair switched off, which gives the cost per strand. Drawn frames
// at 540 x 960 and 1080 x 1920 on the raster's thread pool, each against one thread drawing alone.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "AllocCounter.h"
#include "game/flow/GameManager.h"
#include "game/salon/FingerMove.h"
#include "game/salon/MainController.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/ColliderPointer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteMesh.h"
#include "platform/render/Texture.h"
#include "platform/storage/Preferences.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/EventSystem.h"
#include "scenes/GameScenes.h"
#include "scenes/characters/Characters.h"

namespace ws {
namespace {

struct Salon {
    explicit Salon(bool draw, bool hair, int width = 540, int height = 960, int threads = 0) {
        TextureCache::SetRoot(WS_BUILD_DIR "/assets");
        Assets::SetRoot(WS_BUILD_DIR "/assets");
        prefs.OpenInMemory();
        Preferences::SetCurrent(&prefs);
        GameManager::Instance().SelectedChar = 0;
        engine = std::make_unique<Engine>(EngineConfig{});
        engine->SetPreferences(&prefs);
        for (System* s : std::initializer_list<System*>{&input, &physics, &events, &pointer, &tweens, &animators})
            engine->AddSystem(s);
        if (draw) {
            RendererConfig rc;
            rc.width = width;
            rc.height = height;
            rc.rasterThreads = threads;
            renderer = std::make_unique<Renderer>(rc);
            engine->AddSystem(renderer.get());
        } else {
            Screen::Set(540, 960, 0, 0, 540, 960);
        }
        engine->RegisterScene("3.WorkingScene", BuildWorkingScene);
        engine->LoadScene("3.WorkingScene");
        engine->StepFrames(3);
        // The animal with the most strands is the busiest salon.
        int most = 0;
        size_t count = 0;
        const auto& chars = MainController::instance->All_Char;
        for (size_t i = 0; i < chars.size(); ++i)
            if (size_t n = characters::Strands(chars[i]).size(); n > count) {
                count = n;
                most = static_cast<int>(i);
            }
        if (most != GameManager::Instance().SelectedChar) {
            GameManager::Instance().SelectedChar = most;
            engine->LoadScene("3.WorkingScene");
            engine->StepFrames(3);
        }
        character = most;
        MainController& c = *MainController::instance.get();
        c.NextArrow();
        c.Scissor_Click();
        c.hairbool = false;  // the foams stay for the whole run
        if (!hair && c.All_Hairs) c.All_Hairs->SetActive(false);
        strands = 0;
        if (c.All_Hairs) {
            std::vector<SpriteMeshInstance*> meshes;
            c.All_Hairs->GetComponentsInChildren(meshes, true);
            strands = static_cast<int>(meshes.size());
            for (auto* m : meshes) strandTransforms.push_back(m->transform());
        }
        for (int i = 0; i < 200; ++i) {
            GameObject* foam = c.Foam.Instantiate();
            foam->transform()->SetPosition({-2.0f + 0.02f * static_cast<float>(i), 5, -0.1f});
            c.AllFoams.push_back(foam);
        }
        std::vector<ParticleSystem*> all;
        GameObject::FindObjectsOfType(all);
        for (ParticleSystem* p : all) {
            p->loop = true;
            p->Play();
        }
        input.InjectPointerDown(ToScreen(-3, 5.5f));
        for (int i = 0; i < 240; ++i) Frame();  // warm: pools, trail, particle counts
    }
    ~Salon() {
        engine->Shutdown();
        Preferences::SetCurrent(nullptr);
    }
    static Vec2 ToScreen(float x, float y) { return {(x / 5.4f + 1) * 270.0f, ((y - 2.5f) / 9.6f + 1) * 480.0f}; }
    // The finger sweeps across the hair and back, two seconds a round.
    // Every strand grows back before the frame, so every contact cuts again.
    void Frame() {
        for (Transform* t : strandTransforms) t->SetLocalScale({1, 1, 1});
        const float x = 3.0f * std::sin(static_cast<float>(frame++) * 0.05f);
        input.InjectPointerMove(ToScreen(x, 5.5f + 0.8f * std::cos(static_cast<float>(frame) * 0.11f)));
        if (renderer) renderer->RequestFrame();
        engine->Step();
    }

    Preferences prefs;
    Input input;
    PhysicsWorld physics;
    EventSystem events;
    ColliderPointer pointer;
    TweenService tweens;
    AnimatorSystem animators;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Engine> engine;
    int frame = 0;
    int strands = 0;
    int character = 0;
    std::vector<Transform*> strandTransforms;
};

void Run(benchmark::State& state, bool draw, bool hair, int width = 540, int threads = 0) {
    Salon s(draw, hair, width, width * 16 / 9, threads);
    for (auto _ : state) s.Frame();
    const long allocs = bench::CountAllocs([&] {
        for (int i = 0; i < 60; ++i) s.Frame();
    });
    state.counters["strands"] = s.strands;
    state.counters["character"] = s.character;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / 60.0;
    state.counters["foams"] = static_cast<double>(MainController::instance->AllFoams.size());
    if (s.renderer) {
        const auto& st = s.renderer->stats();
        state.counters["triangles"] = static_cast<double>(st.triangles);
        state.counters["collect_ms"] = st.collectMs;
        state.counters["sort_ms"] = st.sortMs;
        state.counters["raster_ms"] = st.rasterMs;
        state.counters["overdraw"] = static_cast<double>(st.pixels) / (width * (width * 16.0 / 9));
    }
}

void BM_SalonLogic(benchmark::State& st) { Run(st, false, true); }
void BM_SalonLogic_NoHair(benchmark::State& st) { Run(st, false, false); }
void BM_SalonDrawn(benchmark::State& st) { Run(st, true, true); }
void BM_SalonDrawn_NoHair(benchmark::State& st) { Run(st, true, false); }
void BM_SalonDrawnAt(benchmark::State& st) { Run(st, true, true, static_cast<int>(st.range(0))); }
void BM_SalonDrawnAt_OneThread(benchmark::State& st) { Run(st, true, true, static_cast<int>(st.range(0)), 1); }

// A shot of the busiest salon frame: its pixels read and encoded as PNG, against the same pixels
// through SDL_image's encoder (the one shots used before) into a memory buffer.
void Shot(benchmark::State& state, bool sdlImage) {
    const int w = static_cast<int>(state.range(0)), h = w * 16 / 9;
    Salon s(true, true, w, h);
    s.Frame();
    std::vector<char> buffer(static_cast<size_t>(w) * static_cast<size_t>(h) * 4 + (1 << 20));
    size_t bytes = 0;
    for (auto _ : state) {
        auto shot = s.renderer->ReadPixels();
        if (!sdlImage) {
            bytes = shot->EncodeToPNG().size();
        } else {
            SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(shot->pixels().data(), shot->width(), shot->height(),
                                                                   24, shot->width() * 3, SDL_PIXELFORMAT_RGB24);
            SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
            IMG_SavePNG_RW(surf, rw, 0);
            bytes = static_cast<size_t>(SDL_RWtell(rw));
            SDL_RWclose(rw);
            SDL_FreeSurface(surf);
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["png_kib"] = static_cast<double>(bytes) / 1024.0;
}

void BM_SalonShot(benchmark::State& st) { Shot(st, false); }
void BM_SalonShot_SdlImage(benchmark::State& st) { Shot(st, true); }
BENCHMARK(BM_SalonShot)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SalonShot_SdlImage)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK(BM_SalonLogic)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SalonLogic_NoHair)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SalonDrawn)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SalonDrawn_NoHair)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SalonDrawnAt)->Arg(540)->Arg(1080)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SalonDrawnAt_OneThread)->Arg(540)->Arg(1080)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace ws

BENCHMARK_MAIN();
