// Building all twelve salon animals (parts, hair, springs, colliders, animator) against building
// the same number of empty objects in the same engine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"
#include "scenes/characters/Characters.h"

#include "AllocCounter.h"

namespace ws {
namespace {

// Times one pass that builds all the characters against one that creates about as many plain
// objects, then prints how many times dearer the real ones are. Both benchmarks share one engine
// whose constructor has already done a cold pass, so they time warm builds. That pass also sums
// the tree sizes, from which the plain pass takes its object count.
size_t CountTree(GameObject* g) {
    size_t n = 1;
    for (Transform* c : g->transform()->children()) n += CountTree(c->gameObject());
    return n;
}

struct Bench {
    Engine engine;
    // Sum over one pass of all the characters, not the size of one; the baseline divides it by
    // kCount.
    size_t objectsPerBuild = 0;
    Bench() {
        TextureCache::SetRoot(WS_BUILD_DIR "/assets");
        engine.RegisterScene("Bench", [] {});
        engine.LoadScene("Bench");
        engine.Step();
        // Warm the shared data once (layouts, pictures, style frames, dresses): the cold build.
        const auto t0 = std::chrono::steady_clock::now();
        engine.BeginBuild();
        for (int i = 0; i < characters::kCount; ++i) {
            GameObject* c = characters::Build(i, nullptr);
            characters::Dresses(i);
            // Counted while the tree is still whole; the counting and the Destroy calls fall
            // inside coldMs too.
            objectsPerBuild += CountTree(c);
            GameObject::Destroy(c);
        }
        engine.EndBuild();
        coldMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        engine.Step();
    }
    double coldMs = 0;
    static Bench& Get() {
        // Made on the first call, which both benchmarks make before their timed loops, so the cold
        // pass stays out of the measurements.
        static Bench b;
        return b;
    }
};

void BM_BuildAllCharacters(benchmark::State& state) {
    Bench& b = Bench::Get();
    std::vector<GameObject*> made;
    long allocs = 0;
    for (auto _ : state) {
        // Overwritten on each iteration, so the counter shows the last one, not a sum or mean. By
        // then made usually has its capacity, which clear() keeps.
        allocs = bench::CountAllocs([&] {
            b.engine.BeginBuild();
            for (int i = 0; i < characters::kCount; ++i) made.push_back(characters::Build(i, nullptr));
            b.engine.EndBuild();
        });
        state.PauseTiming();
        for (GameObject* g : made) GameObject::Destroy(g);
        made.clear();
        b.engine.Step();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(b.objectsPerBuild);
    state.counters["allocs"] = static_cast<double>(allocs);
}
BENCHMARK(BM_BuildAllCharacters)->Unit(benchmark::kMillisecond);

// Baseline: as many bare objects, in the same trees' depth (one root per character).
void BM_BuildEmptyObjects(benchmark::State& state) {
    Bench& b = Bench::Get();
    // Integer division drops the remainder: 1000 objects over 12 characters give 83 each, so 996
    // are made, and the counter below reports that product.
    const size_t per = b.objectsPerBuild / characters::kCount;
    std::vector<GameObject*> made;
    for (auto _ : state) {
        b.engine.BeginBuild();
        for (int i = 0; i < characters::kCount; ++i) {
            GameObject* root = GameObject::Create("Root");
            for (size_t k = 1; k < per; ++k) GameObject::Create("Part", root->transform());
            made.push_back(root);
        }
        b.engine.EndBuild();
        state.PauseTiming();
        for (GameObject* g : made) GameObject::Destroy(g);
        made.clear();
        b.engine.Step();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(per * characters::kCount);
}
BENCHMARK(BM_BuildEmptyObjects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ws

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Ratio : benchmark::ConsoleReporter {
        double full = 0, empty = 0;
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& r : runs) {
                // Both benchmarks report in milliseconds, so the two times can be divided and
                // printed as they are.
                if (r.benchmark_name().find("BM_BuildAllCharacters") == 0) full = r.GetAdjustedRealTime();
                if (r.benchmark_name().find("BM_BuildEmptyObjects") == 0) empty = r.GetAdjustedRealTime();
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Stays 0 when a filter leaves the baseline out, and then neither line is printed: the comma
    // joins both printf calls under this if. 24 ms against 3 ms prints 8.0x.
    if (reporter.empty > 0)
        std::printf("first build in the process (reads layouts, decodes pictures, makes frames): %.1f ms\n",
                    ws::Bench::Get().coldMs),
        std::printf("all twelve prefabs: %.2f ms, %.1fx the empty objects (%.2f ms); budget 50 ms\n", reporter.full,
                    reporter.full / reporter.empty, reporter.empty);
    benchmark::Shutdown();
    return 0;
}
