#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ws {

class Canvas;
class DrawList;

// Something a canvas draws: images and texts. raycastTarget decides whether it catches pointers
// (and so blocks what lies beneath).
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    Graphic* AsGraphic() override { return this; }
    // Multiplied into color when drawn: a button's pressed look, without touching color (which
    // fades and scene data own).
    Color stateTint = Color::White();
    Color drawColor() const { return color * stateTint; }
    // Draws itself in canvas units; the canvas maps to screen pixels.
    virtual void DrawUi(DrawList& list, const Canvas& canvas, int order) = 0;
};

}  // namespace ws
