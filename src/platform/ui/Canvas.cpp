/*
 * Keeps the list of enabled canvases, converts between canvas units and pixels, and draws a
 * canvas's graphics. OnEnable() and OnDisable() change this list and the renderer's together.
 * Draw() gathers the graphics by a walk down the hierarchy and hands each one a rising order
 * number.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace ws {
namespace {

std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

void Collect(const GameObject* go, const Canvas* self, std::vector<Graphic*>& out) {
    if (!go->activeInHierarchy()) return;
    // Another enabled canvas has registered itself for drawing, so its subtree is left to it; the
    // graphics under a disabled one fall to this canvas.
    if (const Canvas* c = go->GetCanvas(); c && c != self && c->enabled()) return;
    for (const auto& comp : go->components())
        if (auto* g = comp->AsGraphic(); g && g->enabled() && g->IsAlive()) out.push_back(g);
    // Parents go in before their children, so children get higher order numbers in Draw().
    for (Transform* child : go->transform()->children()) Collect(child->gameObject(), self, out);
}

// Scratch reused every frame; Draw runs on the main thread only.
std::vector<Graphic*>& Scratch() {
    static std::vector<Graphic*> v;
    return v;
}

}  // namespace

const std::vector<Canvas*>& Canvas::Enabled() { return Registry(); }

void Canvas::Awake() {
    if (auto* rt = gameObject()->GetTransform<RectTransform>()) {
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(referenceResolution);
        rt->SetAnchoredPosition({0, 0});
    }
}

void Canvas::OnEnable() {
    Registry().push_back(this);
    Renderer::Register(this);  // one list for every renderer, so order of creation does not matter
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
    Renderer::Unregister(this);
}

float Canvas::scale() const {
    int w = Screen::width();
    if (w <= 0 || referenceResolution.x <= 0) return 1.0f;  // no viewport yet: canvas units as pixels
    // Only the width counts: 540 pixels over a reference of 1080 give 0.5, so canvas x 200 lands
    // on pixel 100.
    return static_cast<float>(w) / referenceResolution.x;
}

Vec2 Canvas::CanvasToScreen(Vec2 c) const { return c * scale(); }
Vec2 Canvas::ScreenToCanvas(Vec2 s) const { return s / scale(); }

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const { Collect(gameObject(), this, out); }

void Canvas::Draw(DrawList& list) {
    auto& graphics = Scratch();
    graphics.clear();
    CollectGraphics(graphics);
    int order = 0;
    for (Graphic* g : graphics) g->DrawUi(list, *this, order++);
}

}  // namespace ws
