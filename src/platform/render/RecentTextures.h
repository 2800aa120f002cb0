#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ws {

class Texture;

// What a decoded picture is made from: the file's bytes and the size they were decoded to. Two
// files with the same bytes decode to the same pixels, and a file changed in place no longer
// matches what was decoded from it before.
struct PictureKey {
    uint64_t hash = 0;
    size_t fileBytes = 0;
    int width = 0, height = 0;
    static PictureKey Of(std::string_view fileBytes, int width, int height);
    bool operator==(const PictureKey&) const = default;
};

struct PictureKeyHash {
    size_t operator()(const PictureKey& k) const { return static_cast<size_t>(k.hash ^ (k.fileBytes * 31)); }
};

// Decoded pictures no scene holds any more, kept so a scene visited again does not decode them
// again; the least recently released go first once their pixels pass the bound.
class RecentTextures {
public:
    explicit RecentTextures(size_t limitBytes) : limit_(limitBytes) {}
    // Pictures pushed out by the bound are handed back, for the caller to free outside its lock.
    void Put(const PictureKey& key, std::shared_ptr<Texture> tex, std::vector<std::shared_ptr<Texture>>& evicted);
    std::shared_ptr<Texture> Take(const PictureKey& key);
    void SetLimit(size_t bytes, std::vector<std::shared_ptr<Texture>>& evicted);
    size_t bytes() const { return bytes_; }
    size_t size() const { return at_.size(); }
    void Clear(std::vector<std::shared_ptr<Texture>>& evicted);

    static size_t BytesOf(const Texture& tex);

private:
    using Entry = std::pair<PictureKey, std::shared_ptr<Texture>>;
    void Trim(std::vector<std::shared_ptr<Texture>>& evicted);
    std::list<Entry> order_;  // most recently released first
    std::unordered_map<PictureKey, std::list<Entry>::iterator, PictureKeyHash> at_;
    size_t bytes_ = 0, limit_;
};

}  // namespace ws
