/*
 * Draws a sprite as one textured quad. The region's size becomes world units around the pivot, the
 * transform places the four corners, and the region becomes texture coordinates.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace ws {

void SpriteRenderer::OnEnable() { Renderer::Register(this); }
void SpriteRenderer::OnDisable() { Renderer::Unregister(this); }

void SpriteRenderer::Draw(DrawList& list) {
    const Sprite* s = sprite.get();
    if (!s || !s->texture || s->w <= 0 || s->h <= 0) return;
    const Texture& tex = *s->texture;
    const float ppu = s->pixelsPerUnit > 0 ? s->pixelsPerUnit : 100;
    const float w = s->w / ppu, h = s->h / ppu;
    // Flipping mirrors about the pivot: corners keep their texture corner and change sides.
    const float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
    // With width 2 and pivot 0.25 the sides are -0.5 and 1.5; flipped they are 0.5 and -1.5, so
    // the pivot stays at 0.
    const float x0 = -s->pivot.x * w * sx, x1 = x0 + w * sx;
    const float y0 = -s->pivot.y * h * sy, y1 = y0 + h * sy;
    const Affine& m = transform()->localToWorld();
    const Vec2 corners[4] = {m.Apply({x0, y0, 0}).xy(), m.Apply({x1, y0, 0}).xy(), m.Apply({x1, y1, 0}).xy(),
                             m.Apply({x0, y1, 0}).xy()};
    // Regions are measured in source pixels, so dividing by a smaller stored size would push the
    // coordinates past the region.
    const float tw = static_cast<float>(tex.sourceWidth()), th = static_cast<float>(tex.sourceHeight());
    Vec2 uvMin{s->x / tw, s->y / th}, uvMax{(s->x + s->w) / tw, (s->y + s->h) / th};
    list.AddQuad(DrawPass::World, sortingOrder, m.t.z, s->texture.get(), corners, uvMin, uvMax, color);
}

}  // namespace ws
