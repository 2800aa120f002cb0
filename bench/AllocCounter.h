#pragma once
// Counts heap allocations while `counting` is set, by replacing the global operator new.
// Include from exactly one file of a bench executable.
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> allocs{0};
inline bool counting = false;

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
