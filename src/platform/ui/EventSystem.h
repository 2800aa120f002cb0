#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/System.h"

namespace ws {

class Button;
class Canvas;
class GameObject;
class Graphic;
class PointerBinding;

// Routes the pointer to the UI: the topmost raycast-target graphic under it (later siblings and
// children on top, canvases by sortingOrder) catches it and hides whatever lies beneath, UI or
// world. A press goes to the nearest button or pointer binding at or above that graphic; a click
// is a release inside the same button that got the press. Enter and exit follow the finger: an
// element is entered when pressed or slid onto while held, and left on release or slide-off.
class EventSystem : public System {
public:
    EventSystem();
    ~EventSystem() override;
    static EventSystem* current();

    // The last button pressed (interactable); a press anywhere else clears it.
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);

    // The UI caught the pointer this frame: it is over a raycast target, or the gesture in
    // progress began on one. The world-collider pass skips such frames.
    static bool PointerOverUi();
    // The graphic hit this frame, if any.
    Graphic* hitGraphic() const { return hit_.get(); }
    // Topmost raycast target under a screen point (viewport pixels, origin bottom-left).
    Graphic* Raycast(Vec2 screen);

    float dragThreshold = 10.0f;  // pixels a held pointer must travel before a drag begins
    // Seconds after a scene opens in which its buttons take no press (0: none), so that a quick
    // second tap meant for the screen that just left does not land on the next one. The game's
    // set-up (RuntimeSystems) uses kSceneTapGuard.
    float sceneTapGuard = 0;
    static constexpr float kSceneTapGuard = 0.25f;

    void PointerEvents() override;
    void OnSceneSwitched() override;

private:
    void Press(Vec2 pos, GameObject* handler);
    void Hold(Vec2 pos, GameObject* handler);
    void Release(Vec2 pos, GameObject* handler);
    void SetHover(PointerBinding* b);
    void CancelPress();

    Ref<GameObject> selected_;
    Ref<Graphic> hit_;
    Ref<GameObject> pressHandler_;
    Ref<Button> pressButton_;
    Ref<PointerBinding> pressBinding_;
    Ref<PointerBinding> hover_;
    bool dragging_ = false;
    bool gestureOnUi_ = false;
    bool overUi_ = false;
    bool sceneJustSwitched_ = true;
    double sceneStart_ = 0;  // game time of the current scene's first pointer pass
    Vec2 pressPos_, lastPos_;
    std::vector<Graphic*> graphics_;  // scratch
    std::vector<Canvas*> canvases_;   // scratch
};

}  // namespace ws
