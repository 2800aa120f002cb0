#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/render/ImageDecode.h"
#include "platform/render/RecentTextures.h"
#include "platform/render/Texture.h"
#include "platform/storage/DataFolder.h"

namespace ws {

namespace {

struct Held {
    std::shared_ptr<Texture> texture;
    PictureKey key;
};

struct CacheState {
    std::mutex mutex;
    uint64_t generation = Assets::Generation();  // of the root the failures were met under
    // By asset name; names whose files have the same bytes share one texture.
    std::unordered_map<std::string, Held> textures;
    std::unordered_map<PictureKey, std::weak_ptr<Texture>, PictureKeyHash> alike;  // the held ones by content
    RecentTextures recent{TextureCache::kRecentBytes};
    TextureCache::Tally tally;
    std::set<std::string> failed;  // reported once; not retried until Clear
    std::atomic<float> drawScale{1.0f};
    std::atomic<size_t> decoding{0};
    // Being decoded: their loader thread holds a reference too, until it lands under the lock.
    std::unordered_set<const Texture*> inFlight;
    std::condition_variable landed;
};

CacheState& State() {
    static CacheState s;
    return s;
}

struct Job {
    std::shared_ptr<Texture> texture;
    std::string path, bytes;
};

// Every name with these bytes fails alike; each is reported once, under its own path.
void Forget(const Texture* tex, const std::string& path, const std::string& why) {
    Log::Error("Cannot decode image " + path + ": " + why);
    CacheState& s = State();
    std::lock_guard lock(s.mutex);
    for (auto it = s.textures.begin(); it != s.textures.end();) {
        if (it->second.texture.get() != tex) {
            ++it;
            continue;
        }
        if (auto a = s.alike.find(it->second.key); a != s.alike.end() && a->second.lock().get() == tex) s.alike.erase(a);
        const std::string alsoAt = Assets::Path(it->first);
        if (s.failed.insert(it->first).second && alsoAt != path) Log::Error("Cannot decode image " + alsoAt + ": " + why);
        it = s.textures.erase(it);
    }
}

void Run(Job& job, const std::atomic<bool>& ending) {
    std::vector<uint8_t> px;
    std::string why;
    Texture& tex = *job.texture;
    if (!DecodeImageShrunk(job.bytes, tex.width(), tex.height(), px, &why, &ending)) {
        if (!ending) Forget(&tex, job.path, why);
        px.clear();
    }
    job.bytes = {};
    tex.Fill(std::move(px));
    CacheState& s = State();
    {
        std::lock_guard lock(s.mutex);
        s.inFlight.erase(&tex);
        job.texture.reset();
        s.decoding.fetch_sub(1);
    }
    s.landed.notify_all();
}

// A few threads decode every picture a scene asks for at once, so the main thread only reads
// files and headers.
class DecodePool {
public:
    // At the program's end nobody waits for the pictures still queued or half decoded: they
    // are left clear, so quitting right after a scene change does not decode it first.
    ~DecodePool() {
        std::deque<Job> dropped;
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            ending_ = true;
            dropped.swap(jobs_);
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
        for (Job& job : dropped) job.texture->Fill({});
    }
    void Push(Job job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            if (threads_.size() < Wanted() && threads_.size() < jobs_.size() + busy_)
                threads_.emplace_back([this] { Work(); });
        }
        wake_.notify_one();
    }

private:
    static size_t Wanted() {
        const unsigned hw = std::thread::hardware_concurrency();
        return std::clamp<size_t>(hw > 1 ? hw - 1 : 1, 1, 4);
    }
    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            if (jobs_.empty()) {  // stopping, nothing left
                ImageDecodeThreadDone();
                return;
            }
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            ++busy_;
            lock.unlock();
            Run(job, ending_);
            job = {};
            lock.lock();
            --busy_;
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<std::thread> threads_;
    size_t busy_ = 0;
    bool stop_ = false;
    std::atomic<bool> ending_{false};
};

DecodePool& Pool() {
    // Fetch calls State() before it first gets here, so the cache state is built earlier and
    // destroyed later than the pool, whose threads still use it while being joined.
    static DecodePool pool;
    return pool;
}

uint32_t BigEndian32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return (uint32_t{u[0]} << 24) | (uint32_t{u[1]} << 16) | (uint32_t{u[2]} << 8) | uint32_t{u[3]};
}

int Scaled(uint32_t side, float scale) {
    if (scale >= 1.0f) return static_cast<int>(side);
    // Rounds to the nearest pixel but never to 0: 101 at scale 0.5 is 50.5 and becomes 51, while 1
    // at scale 0.0625 stays 1.
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(side) * scale)));
}

// Reads the file and its header here, decodes on the pool, outside the lock so a loader thread
// never stalls the frame. The bytes are read every time a name is not held, so a picture kept
// from an earlier visit, or held under another name, is only used while its file is the same.
std::shared_ptr<Texture> Fetch(const std::string& name) {
    CacheState& s = State();
    std::string path;
    {
        std::lock_guard lock(s.mutex);
        if (auto it = s.textures.find(name); it != s.textures.end()) return it->second.texture;
        if (s.generation != Assets::Generation()) {
            s.generation = Assets::Generation();
            s.failed.clear();  // another folder may hold what the last one lacked
        }
        if (s.failed.count(name)) return nullptr;
        path = Assets::Path(name);
    }
    std::error_code ec;
    const bool missing = !std::filesystem::is_regular_file(path, ec);
    std::string bytes, why;
    bool good = false;
    if (!missing) {
        if (auto read = Files::Read(path, Texture::kMaxFileBytes)) {
            bytes = std::move(*read);
            good = Texture::CheckHeader(bytes, &why);
        } else {
            why = "unreadable, or larger than 64 MiB";
        }
    }
    std::shared_ptr<Texture> tex;
    PictureKey key;
    if (good) {
        const uint32_t w = BigEndian32(bytes.data() + 16), h = BigEndian32(bytes.data() + 20);
        const float scale = s.drawScale.load();
        tex = Texture::Pending(static_cast<int>(w), static_cast<int>(h), Scaled(w, scale), Scaled(h, scale));
        tex->SetName(name);
        key = PictureKey::Of(bytes, tex->width(), tex->height());
    }
    {
        std::lock_guard lock(s.mutex);
        if (auto it = s.textures.find(name); it != s.textures.end()) return it->second.texture;  // another thread won
        if (!tex) {
            if (s.failed.insert(name).second) {
                if (missing) Log::Error("Missing asset: " + path);
                else Log::Error("Cannot decode image " + path + ": " + why);
            }
            return nullptr;
        }
        if (auto same = s.alike[key].lock()) {
            s.textures.emplace(name, Held{same, key});
            ++s.tally.shared;
            return same;
        }
        if (auto kept = s.recent.Take(key)) {
            s.textures.emplace(name, Held{kept, key});
            s.alike[key] = kept;
            ++s.tally.reused;
            return kept;
        }
        s.textures.emplace(name, Held{tex, key});
        s.alike[key] = tex;
        s.inFlight.insert(tex.get());
        s.decoding.fetch_add(1);
        ++s.tally.decoded;
    }
    Pool().Push({tex, std::move(path), std::move(bytes)});
    return tex;
}

}  // namespace

void TextureCache::SetRoot(std::string dir) { Assets::SetRoot(std::move(dir)); }

std::string TextureCache::Root() { return Assets::Root(); }

std::shared_ptr<Texture> TextureCache::Get(const std::string& assetName) { return Fetch(assetName); }

void TextureCache::Preload(const std::string& assetName) {
    // Fill follows a failed decode as well, so this wait ends either way.
    if (auto tex = Fetch(assetName)) tex->WaitReady();
}

void TextureCache::SetDrawScale(float scale) {
    // NaN and infinity count as full size, and the rest is held to 1/16 to 1: 0.01 becomes 0.0625.
    State().drawScale.store(std::isfinite(scale) ? std::clamp(scale, 1.0f / 16, 1.0f) : 1.0f);
}

float TextureCache::DrawScale() { return State().drawScale.load(); }

size_t TextureCache::Decoding() { return State().decoding.load(); }

size_t TextureCache::PixelBytes() {
    CacheState& s = State();
    std::lock_guard lock(s.mutex);
    std::unordered_set<const Texture*> seen;
    size_t bytes = 0;
    for (const auto& [name, held] : s.textures)
        if (seen.insert(held.texture.get()).second) bytes += RecentTextures::BytesOf(*held.texture);
    return bytes;
}

size_t TextureCache::RecentBytes() {
    std::lock_guard lock(State().mutex);
    return State().recent.bytes();
}

void TextureCache::SetRecentBytes(size_t bytes) {
    CacheState& s = State();
    std::vector<std::shared_ptr<Texture>> evicted;  // freed after the lock is released
    std::lock_guard lock(s.mutex);
    s.recent.SetLimit(bytes, evicted);
}

TextureCache::Tally TextureCache::Counts() {
    std::lock_guard lock(State().mutex);
    return State().tally;
}

size_t TextureCache::ReleaseUnused() { return ReleaseUnused({}); }

size_t TextureCache::ReleaseUnused(const std::vector<std::string>& keep) {
    CacheState& s = State();
    std::vector<std::shared_ptr<Texture>> evicted;  // freed after the lock is released
    std::unique_lock lock(s.mutex);
    // A texture is unused when only its names here hold it; kept whole if any name is kept.
    // Counted again after every wait: a loader thread may have added names meanwhile.
    std::unordered_map<const Texture*, long> names;
    std::unordered_set<const Texture*> kept;
    auto count = [&] {
        names.clear();
        kept.clear();
        for (const auto& [name, held] : s.textures) {
            ++names[held.texture.get()];
            if (std::find(keep.begin(), keep.end(), name) != keep.end()) kept.insert(held.texture.get());
        }
    };
    auto unused = [&](const std::shared_ptr<Texture>& t, long more) {
        return !kept.count(t.get()) && t.use_count() == names[t.get()] + more;
    };
    // An unused picture still being decoded goes too, once its loader thread has let go.
    s.landed.wait(lock, [&] {
        count();
        return std::none_of(s.textures.begin(), s.textures.end(), [&](const auto& e) {
            return s.inFlight.count(e.second.texture.get()) && unused(e.second.texture, 1);
        });
    });
    std::unordered_set<const Texture*> going;
    for (const auto& [name, held] : s.textures)
        if (unused(held.texture, 0)) going.insert(held.texture.get());
    size_t dropped = 0;
    for (auto it = s.textures.begin(); it != s.textures.end();) {
        if (!going.count(it->second.texture.get())) {
            ++it;
            continue;
        }
        Held held = std::move(it->second);
        it = s.textures.erase(it);
        ++dropped;
        if (--names[held.texture.get()] > 0) continue;
        s.alike.erase(held.key);
        s.recent.Put(held.key, std::move(held.texture), evicted);
    }
    // Entries of pictures that went while held elsewhere (a failed decode).
    std::erase_if(s.alike, [](const auto& e) { return e.second.expired(); });
    lock.unlock();
    return dropped;
}

size_t TextureCache::Size() {
    std::lock_guard lock(State().mutex);
    return State().textures.size();
}

void TextureCache::Clear() {
    CacheState& s = State();
    std::unordered_map<std::string, Held> old;
    std::vector<std::shared_ptr<Texture>> evicted;
    {
        std::lock_guard lock(s.mutex);
        old.swap(s.textures);
        s.alike.clear();
        s.recent.Clear(evicted);
        s.failed.clear();
        s.tally = {};
    }
}

}  // namespace ws
