#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Drawable.h"

namespace ws {

class Graphic;

// Root of a UI tree drawn over the world (the overlay pass), in canvas units of a 1080 x 1920
// reference scaled to the game viewport. Draws its active graphics in tree order.
class Canvas : public Component, public Drawable {
public:
    Vec2 referenceResolution{1080, 1920};
    Canvas* AsCanvas() override { return this; }
    int sortingOrder = 0;  // among canvases

    void Awake() override;  // makes the object's rectangle fill the reference size
    void OnEnable() override;
    void OnDisable() override;
    void Draw(DrawList& list) override;

    // Canvas units to screen pixels (viewport, origin bottom-left) and back.
    float scale() const;
    Vec2 CanvasToScreen(Vec2 c) const;
    Vec2 ScreenToCanvas(Vec2 s) const;

    // Enabled canvases, in the order they were enabled (the event system's raycast reads them).
    static const std::vector<Canvas*>& Enabled();
    // Active graphics of this canvas in draw order (later ones on top); other canvases nested
    // inside are left to themselves.
    void CollectGraphics(std::vector<Graphic*>& out) const;

private:
};

}  // namespace ws
