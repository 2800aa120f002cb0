#include "platform/render/DrawList.h"

#include <algorithm>

namespace ws {

void DrawList::Clear() {
    items_.clear();
    vertices_.clear();
    indices_.clear();
    seq_ = 0;
    clipOn_ = false;
}

void DrawList::Add(DrawPass pass, int sortingOrder, float depth, Texture* texture, const DrawVertex* v, uint32_t nv,
                   const int* idx, uint32_t ni) {
    if (nv == 0 || ni == 0) return;
    Item it{pass, sortingOrder, depth, seq_++, texture, static_cast<uint32_t>(vertices_.size()), nv,
            static_cast<uint32_t>(indices_.size()), ni};
    vertices_.insert(vertices_.end(), v, v + nv);
    indices_.insert(indices_.end(), idx, idx + ni);
    if (clipOn_) {
        it.hasClip = true;
        std::copy(clip_, clip_ + 4, it.clip);
    }
    items_.push_back(it);
}

void DrawList::SetClip(float x, float y, float w, float h) {
    clipOn_ = true;
    clip_[0] = x;
    clip_[1] = y;
    clip_[2] = w;
    clip_[3] = h;
}

void DrawList::AddQuad(DrawPass pass, int sortingOrder, float depth, Texture* texture, const Vec2 corners[4],
                       Vec2 uvMin, Vec2 uvMax, Color color) {
    const uint8_t r = color.R8(), g = color.G8(), b = color.B8(), a = color.A8();
    // uv v runs down the image: the bottom corners take uvMax.y.
    const DrawVertex v[4] = {{corners[0], {uvMin.x, uvMax.y}, r, g, b, a},
                             {corners[1], {uvMax.x, uvMax.y}, r, g, b, a},
                             {corners[2], {uvMax.x, uvMin.y}, r, g, b, a},
                             {corners[3], {uvMin.x, uvMin.y}, r, g, b, a}};
    // Split along bottom-right to top-left: SDL's software renderer recognises this pair as a
    // rectangle and blits it instead of rasterising two triangles (about 15x faster).
    static constexpr int kIdx[6] = {0, 1, 3, 1, 2, 3};
    Add(pass, sortingOrder, depth, texture, v, 4, kIdx, 6);
}

void DrawList::Sort() {
    // seq is unique, so an unstable sort gives one order.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.pass != b.pass) return a.pass < b.pass;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.seq < b.seq;
    });
}

}  // namespace ws
