#include "platform/ui/PointerBinding.h"

namespace ws {

void PointerBinding::Bind(PointerEvent e, std::string operation, std::function<void()> call) {
    bound_[Index(e)].push_back({std::move(operation), std::move(call)});
}

void PointerBinding::AddListener(PointerEvent e, std::function<void()> call) {
    runtime_[Index(e)].push_back(std::move(call));
}

void PointerBinding::RemoveAllListeners(PointerEvent e) { runtime_[Index(e)].clear(); }

void PointerBinding::Raise(PointerEvent e) {
    if (!Handles(e)) return;
    // By index over the live lists, each call copied out first: a callback may add or remove
    // listeners (those it adds wait for the next event). Small callbacks copy without allocating,
    // so a drag raises every frame for free.
    auto& bound = bound_[Index(e)];
    const size_t nb = bound.size();
    for (size_t i = 0; i < nb && i < bound.size(); ++i)
        if (std::function<void()> call = bound[i].call) call();
    auto& runtime = runtime_[Index(e)];
    const size_t nr = runtime.size();
    for (size_t i = 0; i < nr && i < runtime.size(); ++i)
        if (std::function<void()> call = runtime[i]) call();
}

}  // namespace ws
