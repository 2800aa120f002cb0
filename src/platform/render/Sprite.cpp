/*
 * Builds sprites that span a whole texture, measured by its source size rather than its stored
 * size, so a picture cached smaller keeps its size in world units.
 */
#include "platform/render/Sprite.h"

#include "platform/render/Texture.h"

namespace ws {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> tex, Vec2 pivot, float ppu) {
    auto s = std::make_shared<Sprite>();
    if (tex) {
        s->w = static_cast<float>(tex->sourceWidth());
        s->h = static_cast<float>(tex->sourceHeight());
        s->name = tex->name();
    }
    s->texture = std::move(tex);
    s->pivot = pivot;
    // Zero, negative and NaN all become 100, which keeps sizeInUnits from dividing by zero.
    s->pixelsPerUnit = ppu > 0 ? ppu : 100;
    return s;
}

std::shared_ptr<Sprite> Sprite::FromAsset(const std::string& assetName, Vec2 pivot, float ppu) {
    auto tex = TextureCache::Get(assetName);
    if (!tex) return nullptr;
    auto s = Create(std::move(tex), pivot, ppu);
    s->name = assetName;
    return s;
}

}  // namespace ws
