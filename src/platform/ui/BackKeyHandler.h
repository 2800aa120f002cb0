#pragma once
#include <vector>

#include "platform/core/Behaviour.h"

namespace ws {

class Button;
class GameObject;

// The back key (Escape on the desktop) of a screen that opts in by carrying one: a press closes
// the topmost open panel, else presses the screen's close or home button. The scene data lists
// the panels, lowest first, each with the button that closes it, so closing runs the screen's own
// handler; a panel without one is simply hidden.
class BackKeyHandler : public Behaviour {
public:
    struct Panel {
        GameObject* panel = nullptr;
        Button* close = nullptr;
    };
    std::vector<Panel> panels;
    Button* fallback = nullptr;  // the close or home button

    void Update() override;
    // One press of the back key; false when nothing took it.
    bool Back();

    // Asked first on every press: something laid over every screen (the grown-ups' check) takes
    // the key by returning true. Null for none.
    static void SetInterceptor(bool (*first)());
};

}  // namespace ws
