#pragma once
// Finding the assets the game names, and checking that the build made them and that they decode.
#include <string>
#include <vector>

namespace ws::test {

struct NamedAsset {
    std::string asset;  // relative to the assets folder: "art/salon/table.png"
    std::string where;  // who names it: "src/scenes/SalonScene.cpp:42" or a data file
};

// Every "art/....png", "sounds/....ogg|wav" and "fonts/....ttf" string literal in the sources
// under `srcDir` (paths in `where` relative to `rootForNames`).
std::vector<NamedAsset> LiteralsInSources(const std::string& srcDir, const std::string& rootForNames);

// Every picture a data file under `artDir` names (any string value ending in ".png"), resolved
// against the file's folder and then each folder above it up to `artDir`; an unresolved one is
// given relative to the file's own folder.
std::vector<NamedAsset> PicturesInArtData(const std::string& artDir, const std::string& assetsDir,
                                          const std::string& rootForNames);

// One line per asset that is missing under `assetsDir` or does not decode there.
std::vector<std::string> CheckAssets(const std::vector<NamedAsset>& assets, const std::string& assetsDir);

// Rows of the art folders' README tables: an .svg with its declared "W x H" size.
struct DeclaredSize {
    std::string asset;  // the PNG the build makes: "art/common/btn_close.png"
    int width = 0, height = 0;
    std::string where;  // "assets/art/common/README.md:9"
};
std::vector<DeclaredSize> SizesInReadmes(const std::string& artDir, const std::string& rootForNames);

}  // namespace ws::test
