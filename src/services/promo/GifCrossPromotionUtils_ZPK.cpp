/*
 * Builds the cache paths of the GIF promotion. A GIF's index is its position in the descriptor's
 * Items, so its file means nothing without that descriptor.
 */
#include "services/promo/GifCrossPromotionUtils_ZPK.h"

#include "platform/storage/DataFolder.h"
#include "services/promo/SelfCrossPromoUtils.h"

namespace ws {

std::string GifCrossPromotionUtils_ZPK::GetSettingsFilePath() { return PromoCachePath("Tideway_GifData.json"); }

bool GifCrossPromotionUtils_ZPK::ConfigFileExists() { return Files::Exists(GetSettingsFilePath()); }

std::string GifCrossPromotionUtils_ZPK::GetGifImagePath(int index) {
    return PromoCachePath("NativeGifAds_" + std::to_string(index) + ".gif");
}

}  // namespace ws
