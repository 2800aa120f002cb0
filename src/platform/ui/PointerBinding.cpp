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
    // Copies: a callback may rebind, or destroy this element.
    auto bound = bound_[Index(e)];
    auto runtime = runtime_[Index(e)];
    for (auto& l : bound)
        if (l.call) l.call();
    for (auto& call : runtime)
        if (call) call();
}

}  // namespace ws
