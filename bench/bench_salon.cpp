// The busiest salon frame: scissors swept across every strand of the largest real hair group,
// 200 live foams, every particle system playing. Logic only, then drawn headless at 540 x 960; each
// against the same frame with the hair switched off, which gives the cost per strand. Drawn frames
// at 540 x 960 and 1080 x 1920 on the raster's thread pool, each against one thread drawing alone
// (every layer, every frame); the pool without the kept backdrop shows what keeping it saves.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "AllocCounter.h"
#include "SalonFrame.h"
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

using Salon = bench::SalonFrame;

void Run(benchmark::State& state, bool draw, bool hair, int width = 540, int threads = 0, bool keepBackdrop = true) {
    Salon s(WS_BUILD_DIR "/assets", draw, hair, width, width * 16 / 9, threads, keepBackdrop);
    for (auto _ : state) s.Frame();
    const long allocs = ::bench::CountAllocs([&] {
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
        state.counters["kept_items"] = static_cast<double>(st.kept);
        state.counters["overdraw"] = static_cast<double>(st.pixels) / (width * (width * 16.0 / 9));
    }
}

void BM_SalonLogic(benchmark::State& st) { Run(st, false, true); }
void BM_SalonLogic_NoHair(benchmark::State& st) { Run(st, false, false); }
void BM_SalonDrawn(benchmark::State& st) { Run(st, true, true); }
void BM_SalonDrawn_NoHair(benchmark::State& st) { Run(st, true, false); }
void BM_SalonDrawnAt(benchmark::State& st) { Run(st, true, true, static_cast<int>(st.range(0))); }
void BM_SalonDrawnAt_OneThread(benchmark::State& st) {
    Run(st, true, true, static_cast<int>(st.range(0)), 1, false);
}
void BM_SalonDrawnAt_NoBackdrop(benchmark::State& st) {
    Run(st, true, true, static_cast<int>(st.range(0)), 0, false);
}

// A shot of the busiest salon frame: its pixels read and encoded as PNG, against the same pixels
// through SDL_image's encoder (the one shots used before) into a memory buffer.
void Shot(benchmark::State& state, bool sdlImage) {
    const int w = static_cast<int>(state.range(0)), h = w * 16 / 9;
    Salon s(WS_BUILD_DIR "/assets", true, true, w, h);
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
BENCHMARK(BM_SalonDrawnAt_NoBackdrop)->Arg(540)->Arg(1080)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace ws

BENCHMARK_MAIN();
