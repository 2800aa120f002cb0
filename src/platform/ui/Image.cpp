/*
 * Turns an image into triangles for the overlay pass. DrawUi takes the rectangle from the
 * RectTransform, asks MakeFillShape for the visible part in the unit square, and carries its
 * points through the rectangle and the canvas to screen pixels. An image without a rectangle, with
 * zero alpha or with an empty fill adds nothing to the list.
 */
#include "platform/ui/Image.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageFill.h"
#include "platform/ui/RectTransform.h"

namespace ws {
namespace {

// Shared by all images so that the buffers keep their capacity between draws; the next DrawUi
// overwrites them.
struct Scratch {
    FillShape shape;
    std::vector<DrawVertex> vertices;
};

Scratch& scratch() {
    static Scratch s;
    return s;
}

// The sprite's picture fitted inside the rectangle, centred, keeping its proportions.
Rect Fit(Rect r, float aspect) {
    if (aspect <= 0 || r.width <= 0 || r.height <= 0) return r;
    // Rectangle wider than the picture: 200 x 100 with aspect 1 gives w = 100, moved right by 50.
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

}  // namespace

void Image::SetNativeSize() {
    auto* rt = gameObject()->GetTransform<RectTransform>();
    if (rt && sprite) rt->SetSizeDelta({sprite->w, sprite->h});
}

void Image::DrawUi(DrawList& list, const Canvas& canvas, int /*order*/) {
    auto* rt = gameObject()->GetTransform<RectTransform>();
    if (!rt) return;
    Color c = drawColor();
    if (c.a <= 0) return;

    Rect r = rt->localRect();
    Texture* tex = sprite ? sprite->texture.get() : nullptr;
    if (preserveAspect && sprite && sprite->h > 0) r = Fit(r, sprite->w / sprite->h);

    float u0 = 0, u1 = 1, vBottom = 1, vTop = 0;
    if (tex && tex->width() > 0 && tex->height() > 0) {
        float tw = static_cast<float>(tex->sourceWidth()), th = static_cast<float>(tex->sourceHeight());
        // The region is divided by the source size: x = 64 and w = 64 in a 256-wide source give u
        // from 0.25 to 0.5.
        u0 = sprite->x / tw;
        u1 = (sprite->x + sprite->w) / tw;
        vTop = sprite->y / th;
        vBottom = (sprite->y + sprite->h) / th;
    }

    Scratch& s = scratch();
    MakeFillShape(type, fillMethod, fillOrigin, fillClockwise, fillAmount, s.shape);
    if (s.shape.triangles.empty()) return;

    const Affine toCanvas = rt->ToCanvas();
    s.vertices.clear();
    for (Vec2 p : s.shape.points) {
        Vec3 local{r.x + p.x * r.width, r.y + p.y * r.height, 0};
        DrawVertex v;
        v.pos = canvas.CanvasToScreen(toCanvas.Apply(local).xy());
        // The same p drives place and texture, so a half fill crops the picture instead of
        // squeezing it. The v axis runs downwards, hence vBottom for p.y = 0.
        v.uv = {Lerp(u0, u1, p.x), Lerp(vBottom, vTop, p.y)};
        v.r = c.R8();
        v.g = c.G8();
        v.b = c.B8();
        v.a = c.A8();
        s.vertices.push_back(v);
    }
    list.Add(DrawPass::Overlay, canvas.sortingOrder, 0.0f, tex, s.vertices.data(),
             static_cast<uint32_t>(s.vertices.size()), s.shape.triangles.data(),
             static_cast<uint32_t>(s.shape.triangles.size()));
}

}  // namespace ws
