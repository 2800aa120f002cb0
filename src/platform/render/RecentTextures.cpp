/*
 * Keeps released textures in a list, newest at the front, with a map from key to list position so
 * a lookup needs no walk. Put and Take move ownership in and out, and the list, the map and the
 * byte total must change together or the bound drifts. Textures dropped on the way are moved into
 * the caller's vector, and no locking happens here.
 */
#include "platform/render/RecentTextures.h"

#include <functional>

#include "platform/render/Texture.h"

namespace ws {

PictureKey PictureKey::Of(std::string_view fileBytes, int width, int height) {
    return {std::hash<std::string_view>{}(fileBytes), fileBytes.size(), width, height};
}

size_t RecentTextures::BytesOf(const Texture& tex) {
    return static_cast<size_t>(tex.width()) * static_cast<size_t>(tex.height()) * static_cast<size_t>(tex.bytesPerPixel());
}

void RecentTextures::Put(const PictureKey& key, std::shared_ptr<Texture> tex,
                         std::vector<std::shared_ptr<Texture>>& evicted) {
    if (auto it = at_.find(key); it != at_.end()) {  // the same pixels twice: keep the newer
        bytes_ -= BytesOf(*it->second->second);
        evicted.push_back(std::move(it->second->second));
        order_.erase(it->second);
        at_.erase(it);
    }
    // Measured before the move below empties tex. A picture larger than the whole limit is handed
    // straight back, so it does not push out every smaller one first.
    const size_t size = BytesOf(*tex);
    if (size > limit_) {
        evicted.push_back(std::move(tex));
        return;
    }
    order_.emplace_front(key, std::move(tex));
    at_[key] = order_.begin();
    bytes_ += size;
    Trim(evicted);
}

std::shared_ptr<Texture> RecentTextures::Take(const PictureKey& key) {
    auto it = at_.find(key);
    if (it == at_.end()) return nullptr;
    std::shared_ptr<Texture> tex = std::move(it->second->second);
    bytes_ -= BytesOf(*tex);
    order_.erase(it->second);
    at_.erase(it);
    return tex;
}

void RecentTextures::SetLimit(size_t bytes, std::vector<std::shared_ptr<Texture>>& evicted) {
    limit_ = bytes;
    Trim(evicted);
}

void RecentTextures::Clear(std::vector<std::shared_ptr<Texture>>& evicted) {
    for (Entry& e : order_) evicted.push_back(std::move(e.second));
    order_.clear();
    at_.clear();
    bytes_ = 0;
}

void RecentTextures::Trim(std::vector<std::shared_ptr<Texture>>& evicted) {
    while (bytes_ > limit_ && !order_.empty()) {
        Entry& last = order_.back();
        bytes_ -= BytesOf(*last.second);
        // The key lives inside the list entry, so the map entry must go before pop_back destroys
        // it.
        at_.erase(last.first);
        evicted.push_back(std::move(last.second));
        order_.pop_back();
    }
}

}  // namespace ws
