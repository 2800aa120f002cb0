#pragma once
// Counts heap allocations while `counting` is set, by replacing the global operator new.
// Include from exactly one file of a bench executable.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <algorithm>
#include <string>

namespace bench {
inline std::atomic<long> allocs{0};      // while `counting` is set
inline std::atomic<long> allNews{0};     // every allocation since start
inline bool counting = false;

// Reports the heap allocations per iteration of the benchmark loop it outlives, as `key`.
struct NewsPerIteration {
    explicit NewsPerIteration(std::string k) : key(std::move(k)) {}
    void Report(benchmark::State& state) const {
        state.counters[key] =
            static_cast<double>(allNews.load() - start) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    }
    std::string key;
    long start = allNews.load();
};

// Allocations made while running f.
template <class F>
long CountAllocs(F&& f) {
    allocs = 0;
    counting = true;
    f();
    counting = false;
    return allocs.load();
}
}  // namespace bench

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t n) {
    bench::allNews.fetch_add(1, std::memory_order_relaxed);
    if (bench::counting) bench::allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
