#pragma once
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace ws {

class Image;

// The grown-ups' check before anything that takes the player out of the game (a browser, the
// store). The parent presses and holds its button for kHoldSeconds while a ring fills; letting
// go or sliding off empties the ring, so no number of quick taps ever passes. Passing closes
// the check and runs the action once; the cross, the back key or leaving the scene closes it
// and runs nothing.
class ParentalGate : public Behaviour {
public:
    static constexpr float kHoldSeconds = 3.0f;
    static constexpr int kSortingOrder = 1000;  // above every screen's canvases and popups

    // Shows the check over the active scene. While one is open, a new request takes its place
    // (the newest action is the one the player asked for last).
    static void Ask(std::function<void()> onPass);
    // The check on screen, if any.
    static ParentalGate* Shown();
    // Closes the check on screen without running its action; true when there was one. Screens
    // call this first from their back-key handling.
    static bool CloseShown();

    // Bound to the panel's hold button and cross.
    void HoldDown();
    void HoldUp();
    void Close_Click();

    float heldSeconds() const { return held_; }
    Ref<Image> Ring;  // filled with the hold

    void Update() override;
    void OnDestroy() override;

private:
    void Pass();
    std::function<void()> onPass_;
    bool holding_ = false;
    float held_ = 0;
};

}  // namespace ws
