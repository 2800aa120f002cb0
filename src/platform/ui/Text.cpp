/*
 * Draws a text as one textured quad on the canvas. DrawUi compares the string, pixel size, wrap
 * width and column with those of the last raster and calls Raster only when one differs. Raster
 * belongs to the backend: it calls BeginRaster first, then leaves a white picture in cache_.
 * Position, row and colour are applied at draw time, so changing them costs no new raster.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontCache.h"
#include "platform/ui/RectTransform.h"

namespace ws {
namespace {

// The anchors count row by row, three to a row: MiddleRight is 5, giving column 5 % 3 = 2 and row
// 5 / 3 = 1.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

Text::~Text() = default;

void Text::SetFontPath(std::string path) { FontCache::SetPath(std::move(path)); }
std::string Text::fontPath() { return FontCache::Path(); }

void Text::SetText(std::string t) { text_ = std::move(t); }
void Text::SetFontSize(int s) { fontSize_ = s; }

// The keys are stored before the raster is tried, so a failure leaves cache_ null and is not
// repeated every frame, only once a key changes.
void Text::BeginRaster(int pixelSize, int wrapWidth) {
    cache_.reset();
    cachedText_ = text_;
    cachedSize_ = pixelSize;
    cachedWidth_ = wrapWidth;
    cachedAlign_ = Column(alignment);
}

void Text::DrawUi(DrawList& list, const Canvas& canvas, int /*order*/) {
    auto* rt = gameObject()->GetTransform<RectTransform>();
    if (!rt || text_.empty()) return;
    const float scale = canvas.scale();
    const Rect r = rt->localRect();
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
    // 0 stands for no wrapping, so a very narrow rect is held at 1.
    const int wrapWidth = wrap ? std::max(1, static_cast<int>(r.width * scale)) : 0;
    if (text_ != cachedText_ || pixelSize != cachedSize_ || wrapWidth != cachedWidth_ ||
        Column(alignment) != cachedAlign_)
        Raster(pixelSize, wrapWidth);
    if (!cache_) return;
    Color c = drawColor();
    if (c.a <= 0) return;

    const float w = cache_->width() / scale, h = cache_->height() / scale;
    const int col = Column(alignment), row = Row(alignment);
    float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
    // y grows upwards, so the upper row starts at the rect's top less the picture's height.
    float y = row == 0 ? r.y + r.height - h : row == 1 ? r.y + (r.height - h) * 0.5f : r.y;
    const Affine m = rt->ToCanvas();
    const Vec3 local[4] = {{x, y, 0}, {x + w, y, 0}, {x + w, y + h, 0}, {x, y + h, 0}};
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = canvas.CanvasToScreen(m.Apply(local[i]).xy());
    list.AddQuad(DrawPass::Overlay, canvas.sortingOrder, 0.0f, cache_.get(), corners, {0, 0}, {1, 1}, c);
}

}  // namespace ws
