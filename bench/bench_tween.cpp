// 10,000 running tweens stepped once per frame, against the simplest loop doing the same work
// over a flat array: the same easing, the same yoyo phase, the same writes. Two kinds: local
// moves of transforms, and plain values through a setter. Also counts heap allocations per
// steady-state frame (`news`), which must be zero.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"
#include "platform/tween/TweenShortcuts.h"

namespace {

// The tween and baseline benchmarks share these values, so a change here alters both sides of each
// printed ratio alike. One cycle of kDuration lasts about 42 frames of kDt.
constexpr int kTweens = 10000;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kDuration = 0.7f;
constexpr ws::Ease kEase = ws::Ease::InOutSine;


// Yoyo progress, as the service computes it.
float Phase(double elapsed) {
    // Splits elapsed time into a whole cycle number and a fraction of a cycle. At 0.875 s, cycles
    // is about 1.25, so index is 1 and local 0.25; the odd cycle runs backwards and gives 0.75.
    const double cycles = elapsed / kDuration;
    const double index = std::floor(cycles);
    const float local = static_cast<float>(cycles - index);
    // The remainder of a whole number is exactly 0 or 1 here, so 0.5 just separates even cycles
    // from odd ones.
    return std::fmod(index, 2.0) < 0.5 ? local : 1.0f - local;
}

std::vector<ws::Transform*> MakeObjects() {
    std::vector<ws::Transform*> out;
    out.reserve(kTweens);
    // The vector holds plain pointers and owns none of the objects. Both callers construct an
    // Engine before calling this.
    for (int i = 0; i < kTweens; ++i) out.push_back(ws::GameObject::Create("o")->transform());
    return out;
}

void BM_TweenMoves(benchmark::State& state) {
    ws::Engine engine;
    ws::TweenService service;
    auto objects = MakeObjects();
    // The delays cycle through 0 to 0.06 s, which keeps the tweens from all being at the same
    // phase.
    for (int i = 0; i < kTweens; ++i)
        ws::tween::LocalMove(objects[i], {static_cast<float>(i % 100), 5, 0}, kDuration)
            .SetEase(kEase)
            .SetLoops(-1, ws::LoopType::Yoyo)
            .SetDelay(static_cast<float>(i % 7) * 0.01f);
    // Ten frames cover about 0.167 s, longer than the largest delay of 0.06 s, so every tween has
    // left its delay before timing starts.
    for (int i = 0; i < 10; ++i) service.Advance(kDt);
    // Created after setup and warm-up, so the allocations that build objects and tweens stay out
    // of the steady-state count.
    const bench::NewsPerIteration counter("news");
    for (auto _ : state) service.Advance(kDt);
    counter.Report(state);
    benchmark::DoNotOptimize(objects[kTweens - 1]->localPosition());
}
BENCHMARK(BM_TweenMoves)->Unit(benchmark::kMicrosecond);

void BM_BaselineMoves(benchmark::State& state) {
    ws::Engine engine;
    auto objects = MakeObjects();
    struct Flat {
        ws::Transform* t;
        ws::Vec3 from, to;
        // A double, as in Phase, so that adding a small step over very many iterations loses
        // little precision.
        double elapsed;
    };
    std::vector<Flat> flat;
    for (int i = 0; i < kTweens; ++i) flat.push_back({objects[i], {}, {static_cast<float>(i % 100), 5, 0}, 0.0});
    const bench::NewsPerIteration counter("news");
    for (auto _ : state) {
        for (Flat& f : flat) {
            f.elapsed += kDt;
            f.t->SetLocalPosition(ws::Vec3::Lerp(f.from, f.to, ws::EaseValue(kEase, Phase(f.elapsed))));
        }
    }
    counter.Report(state);
    benchmark::DoNotOptimize(objects[kTweens - 1]->localPosition());
}
BENCHMARK(BM_BaselineMoves)->Unit(benchmark::kMicrosecond);

void BM_TweenValues(benchmark::State& state) {
    ws::TweenService service;
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        // The callbacks keep this address, so the vector is sized in full beforehand and must not
        // be resized while tweens run.
        float* v = &values[i];
        service.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, kDuration)
            .SetEase(kEase)
            .SetLoops(-1, ws::LoopType::Yoyo);
    }
    for (int i = 0; i < 10; ++i) service.Advance(kDt);
    const bench::NewsPerIteration counter("news");
    for (auto _ : state) service.Advance(kDt);
    counter.Report(state);
    benchmark::DoNotOptimize(values.back());
}
BENCHMARK(BM_TweenValues)->Unit(benchmark::kMicrosecond);

void BM_BaselineValues(benchmark::State& state) {
    std::vector<float> values(kTweens, 0.0f), from(kTweens, 0.0f), to(kTweens, 1.0f);
    std::vector<double> elapsed(kTweens, 0.0);
    const bench::NewsPerIteration counter("news");
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i) {
            elapsed[i] += kDt;
            values[i] = from[i] + (to[i] - from[i]) * ws::EaseValue(kEase, Phase(elapsed[i]));
        }
        // Makes the compiler treat the stored values as observed in each iteration; otherwise it
        // could drop writes that the next pass overwrites.
        benchmark::ClobberMemory();
    }
    counter.Report(state);
    benchmark::DoNotOptimize(values.back());
}
BENCHMARK(BM_BaselineValues)->Unit(benchmark::kMicrosecond);

// Keeps each run's time per iteration so main can print the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> perIteration;
    void ReportRuns(const std::vector<Run>& runs) override {
        // Keyed by benchmark name, so a later run with the same name replaces the earlier time.
        // Both sides of a ratio are registered in microseconds, so the units cancel.
        for (const Run& r : runs) perIteration[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace


int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.perIteration;
    for (const char* kind : {"Moves", "Values"}) {
        const std::string tw = std::string("BM_Tween") + kind, base = std::string("BM_Baseline") + kind;
        // A benchmark filter can leave out either side. Checking count first keeps operator[] from
        // inserting a zero entry, and the last test prevents division by zero.
        if (t.count(tw) && t.count(base) && t[base] > 0)
            std::printf("ratio %s: tweens / baseline = %.2f (target <= 3)\n", kind, t[tw] / t[base]);
    }
    benchmark::Shutdown();
    return 0;
}
