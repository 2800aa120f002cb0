#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace ws {

class GameObject;
class ToastOverlay;

enum class ToastLength { Short, Long };

// A short message over the game. Game code calls Toast::Show(text); the program (or a test)
// may put another implementation in place with SetCurrent.
class Toast {
public:
    virtual ~Toast() = default;

    static constexpr float kLongSeconds = 3.5f;
    static constexpr float kShortSeconds = 2.0f;
    static float Seconds(ToastLength length) { return length == ToastLength::Long ? kLongSeconds : kShortSeconds; }

    // On the current implementation (the desktop one when none was set). The game always uses
    // the long one.
    static void Show(const std::string& text, ToastLength length = ToastLength::Long);
    static Toast* Current();
    // Null goes back to the desktop implementation. The caller keeps ownership.
    static void SetCurrent(Toast* t);

    virtual void Display(const std::string& text, ToastLength length) = 0;
};

// On the desktop: a dark rounded card near the bottom of the screen, above every canvas and
// catching no touches, made on first use and kept across scene loads. Toasts asked for while
// one shows wait their turn, as a phone's do. Each one is logged as "Toast: " + text.
class DesktopToast : public Toast {
public:
    void Display(const std::string& text, ToastLength length) override;

    // The overlay while it exists (tests and dumps read it by name "ToastOverlay").
    ToastOverlay* overlay() const;

private:
    Ref<ToastOverlay> overlay_;
};

// Records what would have been shown.
class RecordingToast : public Toast {
public:
    struct Shown {
        std::string text;
        ToastLength length;
    };
    std::vector<Shown> shown;
    void Display(const std::string& text, ToastLength length) override { shown.push_back({text, length}); }
    bool Has(const std::string& text) const {
        for (const Shown& s : shown)
            if (s.text == text) return true;
        return false;
    }
};

}  // namespace ws
