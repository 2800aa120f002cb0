#include "platform/render/TexturePreparer.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Engine.h"
#include "platform/render/Texture.h"

namespace ws {

bool TexturePreparer::IsImage(const std::string& name) {
    auto dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == "png" || ext == "jpg" || ext == "jpeg";
}

void TexturePreparer::Decode(const std::string& name) {
    if (IsImage(name)) TextureCache::Preload(name);
}

void TexturePreparer::Upload(const std::string& name) {
    if (!IsImage(name)) return;
    if (auto tex = TextureCache::Get(name)) tex->sdlTexture();  // no renderer: stays CPU-side
}

// Pictures only the old scene used go with it, so a visit holds one scene's pictures at a time.
void TexturePreparer::SceneChanged(const std::vector<std::string>& keep) { TextureCache::ReleaseUnused(keep); }

void TexturePreparer::Install(Engine& engine) {
    static TexturePreparer preparer;
    engine.SetAssetPreparer(&preparer);
    engine.AddUnusedAssetHook([] { TextureCache::ReleaseUnused(); });
}

}  // namespace ws
