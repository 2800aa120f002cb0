// Frame costs of the object model and the sequence scheduler, each beside the simplest code
// that does the same work.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <queue>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

#include "AllocCounter.h"

namespace {

using namespace ws;

constexpr int kCount = 10000;

struct Spinner : Behaviour {
    float angle = 0;
    void Update() override { angle += 0.5f; }
};

// Baseline: the same virtual call over a plain vector.
struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct PlainSpinner : PlainBase {
    float angle = 0;
    void Update() override { angle += 0.5f; }
};

void BM_Updates_Engine(benchmark::State& state) {
    Engine engine;
    engine.RegisterScene("B", [] {
        for (int i = 0; i < kCount; ++i) GameObject::Create("S")->AddComponent<Spinner>();
    });
    engine.LoadScene("B");
    engine.StepFrames(2);
    long allocs = 0;
    for (auto _ : state) {
        allocs = bench::CountAllocs([&] { engine.Step(); });
    }
    state.counters["heap_allocs_per_frame"] = static_cast<double>(allocs);
}
BENCHMARK(BM_Updates_Engine)->Unit(benchmark::kMicrosecond);

// Baseline over the engine's own behaviours: the same objects, a plain loop of virtual calls.
void BM_Updates_SameObjectsPlainLoop(benchmark::State& state) {
    Engine engine;
    engine.RegisterScene("B", [] {
        for (int i = 0; i < kCount; ++i) GameObject::Create("S")->AddComponent<Spinner>();
    });
    engine.LoadScene("B");
    engine.StepFrames(2);
    std::vector<Behaviour*> v;
    {
        std::vector<Spinner*> found;
        GameObject::FindObjectsOfType<Spinner>(found);
        v.assign(found.begin(), found.end());
    }
    for (auto _ : state) {
        for (Behaviour* b : v) b->Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Updates_SameObjectsPlainLoop)->Unit(benchmark::kMicrosecond);

// Baseline with freshly made, tightly packed objects: the cost of a scattered object model.
void BM_Updates_Baseline(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> v;
    for (int i = 0; i < kCount; ++i) v.push_back(std::make_unique<PlainSpinner>());
    for (auto _ : state) {
        for (auto& p : v) p->Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Updates_Baseline)->Unit(benchmark::kMicrosecond);

// 10,000 sequences each waiting a staggered number of seconds, then waiting again.
struct Waiter : Behaviour {
    float period = 0.1f;
    int wakes = 0;
    Task Loop() {
        for (;;) {
            co_await WaitSeconds(period);
            ++wakes;
        }
    }
};

void BM_Waits_Engine(benchmark::State& state) {
    Engine engine;
    engine.RegisterScene("B", [] {
        for (int i = 0; i < kCount; ++i) {
            auto* w = GameObject::Create("W")->AddComponent<Waiter>();
            w->period = 0.05f + 0.001f * static_cast<float>(i % 200);
        }
    });
    engine.LoadScene("B");
    engine.Step();
    std::vector<Waiter*> ws;
    GameObject::FindObjectsOfType<Waiter>(ws);
    for (Waiter* w : ws) w->StartCoroutine(w->Loop());
    engine.StepFrames(30);
    long allocs = 0;
    for (auto _ : state) {
        allocs = bench::CountAllocs([&] { engine.Step(); });
    }
    state.counters["heap_allocs_per_frame"] = static_cast<double>(allocs);
}
BENCHMARK(BM_Waits_Engine)->Unit(benchmark::kMicrosecond);

// Baseline: a min-heap of due times and a counter per timer, advanced by 1/60 s a frame.
void BM_Waits_Baseline(benchmark::State& state) {
    struct T {
        double due;
        int idx;
        bool operator>(const T& o) const { return due > o.due; }
    };
    std::vector<float> period(kCount);
    std::vector<int> wakes(kCount);
    std::priority_queue<T, std::vector<T>, std::greater<T>> heap;
    for (int i = 0; i < kCount; ++i) {
        period[static_cast<size_t>(i)] = 0.05f + 0.001f * static_cast<float>(i % 200);
        heap.push({period[static_cast<size_t>(i)], i});
    }
    double now = 0;
    for (int f = 0; f < 30; ++f) now += 1.0 / 60;
    for (auto _ : state) {
        now += 1.0 / 60;
        while (!heap.empty() && heap.top().due <= now) {
            T t = heap.top();
            heap.pop();
            ++wakes[static_cast<size_t>(t.idx)];
            heap.push({now + period[static_cast<size_t>(t.idx)], t.idx});
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Waits_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
