/*
 * Keeps the assets folder and builds paths from it, with a mutex around the folder's name. Each
 * SetRoot also raises a generation count, by which a cache can tell that the folder was set again.
 */
#include "platform/core/Assets.h"

#include <atomic>
#include <mutex>

namespace ws::Assets {
namespace {

struct State {
    std::mutex mutex;
    std::string root = "assets";
    std::atomic<uint64_t> generation{0};
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void SetRoot(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.root = std::move(dir);
    s.generation.fetch_add(1);
}

std::string Root() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.root;
}

std::string Path(std::string_view name) {
    // An absolute name ignores the root; otherwise "assets" and "a.ogg" give "assets/a.ogg".
    if (!name.empty() && name.front() == '/') return std::string(name);
    std::string root = Root();
    if (root.empty()) return std::string(name);
    root += '/';
    root += name;
    return root;
}

uint64_t Generation() { return state().generation.load(); }

}  // namespace ws::Assets
