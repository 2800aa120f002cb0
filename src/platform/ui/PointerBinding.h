#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace ws {

enum class PointerEvent { Down, Up, Enter, Exit, BeginDrag, Drag, EndDrag };
inline constexpr int kPointerEventCount = 7;

// Pointer events of a UI element, routed to callbacks: the ones bound by the scene data carry
// the operation's name as a scene editor shows it ("TableImg.Drag_Begin"), run-time ones can be
// removed without touching them. The event system raises them.
class PointerBinding : public Behaviour {
public:
    struct Listener {
        std::string operation;  // empty for run-time listeners
        std::function<void()> call;
    };

    void Bind(PointerEvent e, std::string operation, std::function<void()> call);
    void AddListener(PointerEvent e, std::function<void()> call);
    void RemoveAllListeners(PointerEvent e);  // run-time ones only
    const std::vector<Listener>& bound(PointerEvent e) const { return bound_[Index(e)]; }
    bool Handles(PointerEvent e) const { return !bound_[Index(e)].empty() || !runtime_[Index(e)].empty(); }

    void Raise(PointerEvent e);

private:
    static size_t Index(PointerEvent e) { return static_cast<size_t>(e); }
    std::array<std::vector<Listener>, kPointerEventCount> bound_;
    std::array<std::vector<std::function<void()>>, kPointerEventCount> runtime_;
};

}  // namespace ws
