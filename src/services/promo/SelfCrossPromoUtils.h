#pragma once
#include <memory>
#include <string>

namespace ws {

class Texture;
struct Sprite;

// Where the icon promotion keeps its cache in the data folder, and how its icons are read.
class SelfCrossPromoUtils {
public:
    static std::string GetSettingsFilePath();  // "Tideway_SelfCrossPromo.json"
    static bool ConfigFileExists();
    static std::string GetImagePath(int index);  // "SelfCrossPromo_" + index + ".png"
    // The picture in the file, whatever its format; null when missing or undecodable.
    static std::shared_ptr<Texture> LoadPNG(const std::string& path);
    // A copy of the texture as a sprite over all of it, pivot in the centre, 40 pixels a unit.
    static std::shared_ptr<Sprite> SpriteFromTex2d(const std::shared_ptr<Texture>& texture);
    static std::shared_ptr<Sprite> GetSprite(int index);

    // Icons bigger than this are not the small pictures the window shows.
    static constexpr size_t kMaxIconBytes = 4u << 20;
};

// The data folder joined with a file name.
std::string PromoCachePath(const std::string& fileName);

}  // namespace ws
