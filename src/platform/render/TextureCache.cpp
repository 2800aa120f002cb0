#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <unordered_map>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace ws {

namespace {

struct CacheState {
    std::mutex mutex;
    uint64_t generation = Assets::Generation();  // of the root the failures were met under
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures;
    std::set<std::string> failed;  // reported once; not retried until Clear
};

CacheState& State() {
    static CacheState s;
    return s;
}

// Decodes outside the lock so a loader thread never stalls the frame.
std::shared_ptr<Texture> Fetch(const std::string& name) {
    CacheState& s = State();
    std::string path;
    {
        std::lock_guard lock(s.mutex);
        if (auto it = s.textures.find(name); it != s.textures.end()) return it->second;
        if (s.generation != Assets::Generation()) {
            s.generation = Assets::Generation();
            s.failed.clear();  // another folder may hold what the last one lacked
        }
        if (s.failed.count(name)) return nullptr;
        path = Assets::Path(name);
    }
    std::shared_ptr<Texture> tex;
    std::error_code ec;
    bool missing = !std::filesystem::is_regular_file(path, ec);
    if (!missing) {
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.bad()) tex = Texture::Decode(bytes, path);
    }
    std::lock_guard lock(s.mutex);
    if (auto it = s.textures.find(name); it != s.textures.end()) return it->second;  // another thread won
    if (!tex) {
        if (s.failed.insert(name).second && missing) Log::Error("Missing asset: " + path);
        return nullptr;
    }
    tex->SetName(name);
    s.textures.emplace(name, tex);
    return tex;
}

}  // namespace

void TextureCache::SetRoot(std::string dir) { Assets::SetRoot(std::move(dir)); }

std::string TextureCache::Root() { return Assets::Root(); }

std::shared_ptr<Texture> TextureCache::Get(const std::string& assetName) { return Fetch(assetName); }

void TextureCache::Preload(const std::string& assetName) { Fetch(assetName); }

size_t TextureCache::ReleaseUnused() {
    CacheState& s = State();
    std::vector<std::shared_ptr<Texture>> dropped;  // destroyed after the lock is released
    std::lock_guard lock(s.mutex);
    for (auto it = s.textures.begin(); it != s.textures.end();) {
        if (it->second.use_count() == 1) {
            dropped.push_back(std::move(it->second));
            it = s.textures.erase(it);
        } else {
            ++it;
        }
    }
    return dropped.size();
}

size_t TextureCache::Size() {
    std::lock_guard lock(State().mutex);
    return State().textures.size();
}

void TextureCache::Clear() {
    CacheState& s = State();
    std::unordered_map<std::string, std::shared_ptr<Texture>> old;
    {
        std::lock_guard lock(s.mutex);
        old.swap(s.textures);
        s.failed.clear();
    }
}

}  // namespace ws
