#pragma once
#include <string>

namespace ws {

// Where the animated promotion keeps its cache in the data folder.
class GifCrossPromotionUtils_ZPK {
public:
    static std::string GetSettingsFilePath();  // "Tideway_GifData.json"
    static bool ConfigFileExists();
    static std::string GetGifImagePath(int index);  // "NativeGifAds_" + index + ".gif"
};

}  // namespace ws
