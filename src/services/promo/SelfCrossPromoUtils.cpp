/*
 * Names the icon promotion's cached files and turns a cached icon into a sprite. GetSprite chains
 * the steps: path, LoadPNG, SpriteFromTex2d. A failure at any of them comes out as null, so
 * callers need just one check. PromoCachePath also serves the GIF promotion's cache.
 */
#include "services/promo/SelfCrossPromoUtils.h"

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/storage/DataFolder.h"

namespace ws {

std::string PromoCachePath(const std::string& fileName) { return DataFolder::Root() + "/" + fileName; }

std::string SelfCrossPromoUtils::GetSettingsFilePath() { return PromoCachePath("Tideway_SelfCrossPromo.json"); }

bool SelfCrossPromoUtils::ConfigFileExists() { return Files::Exists(GetSettingsFilePath()); }

std::string SelfCrossPromoUtils::GetImagePath(int index) {
    return PromoCachePath("SelfCrossPromo_" + std::to_string(index) + ".png");
}

std::shared_ptr<Texture> SelfCrossPromoUtils::LoadPNG(const std::string& path) {
    if (!Files::Exists(path)) return nullptr;
    auto bytes = Files::Read(path, kMaxIconBytes);
    if (!bytes) return nullptr;
    auto texture = std::make_shared<Texture>(2, 2);
    if (!texture->LoadImage(*bytes)) return nullptr;
    return texture;
}

std::shared_ptr<Sprite> SelfCrossPromoUtils::SpriteFromTex2d(const std::shared_ptr<Texture>& texture) {
    if (!texture) return nullptr;
    // The sprite gets its own pixels, so later changes to the source texture do not show in it. At
    // 40 pixels a unit, an 80 pixel wide icon is 2 units wide.
    auto copy = std::make_shared<Texture>(texture->width(), texture->height(), texture->format());
    copy->pixels() = texture->pixels();
    copy->Apply();
    return Sprite::Create(copy, {0.5f, 0.5f}, 40);
}

std::shared_ptr<Sprite> SelfCrossPromoUtils::GetSprite(int index) { return SpriteFromTex2d(LoadPNG(GetImagePath(index))); }

}  // namespace ws
