#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Texture;
struct SDL_Surface;

namespace ws {

// An RGBA (or RGB, for captures) picture: pixels kept on the CPU side, and a GPU/SDL texture
// made on demand on the main thread. Decoding can happen on any thread.
class Texture {
public:
    enum class Format { RGBA32, RGB24 };
    Texture(int width, int height, Format format = Format::RGBA32);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static constexpr uint32_t kMaxSide = 8192;
    static constexpr size_t kMaxFileBytes = size_t{64} << 20;
    // PNG bytes or file of at most kMaxSide on a side. Null (with an error in the log naming the
    // source) when undecodable or too large.
    static std::shared_ptr<Texture> Decode(std::string_view bytes, const std::string& nameForErrors);
    static std::shared_ptr<Texture> Load(const std::string& path);
    // False with the reason unless the bytes start like a PNG of an allowed size.
    static bool CheckHeader(std::string_view bytes, std::string* why);
    // Takes ownership of the surface's pixels (converted to RGBA32).
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);

    // Made with its size known and its pixels still being decoded on a loader thread; Fill
    // gives them (any waiter wakes). Sizes as in TextureCache::Get.
    static std::shared_ptr<Texture> Pending(int sourceWidth, int sourceHeight, int width, int height);
    void Fill(std::vector<uint8_t> pixels);
    // False while its pixels are still being decoded; pixels() and sdlTexture() wait for them.
    bool ready() const { return !pending_.load(std::memory_order_acquire); }
    void WaitReady() const {
        if (!ready()) pending_.wait(true, std::memory_order_acquire);
    }

    // The stored pixels' size.
    int width() const { return width_; }
    int height() const { return height_; }
    // The size the picture was drawn at by its artist: sprite regions are measured in it. A
    // cached picture may be stored smaller, at the size the screen draws it.
    int sourceWidth() const { return sourceWidth_; }
    int sourceHeight() const { return sourceHeight_; }
    Format format() const { return format_; }
    int bytesPerPixel() const { return format_ == Format::RGBA32 ? 4 : 3; }
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    // Raw pixels, rows top to bottom.
    std::vector<uint8_t>& pixels() {
        WaitReady();
        return pixels_;
    }
    const std::vector<uint8_t>& pixels() const {
        WaitReady();
        return pixels_;
    }
    // Call after changing pixels(): the SDL texture is refreshed before its next use.
    void Apply() {
        dirty_ = true;
        Touch();
    }
    // Changes whenever the pixels may have (Apply, Fill, LoadImage), and is never shared by two
    // textures, so a copy drawn from one cannot be mistaken for a later picture at its address.
    uint64_t version() const { return version_.load(std::memory_order_relaxed); }
    // Replaces size and pixels (decoding into an existing texture makes its size the image's).
    bool LoadImage(std::string_view bytes);
    std::string EncodeToPNG() const;

    // The SDL texture for drawing; made or refreshed lazily. Main thread only.
    SDL_Texture* sdlTexture();

private:
    bool LoadImage(std::string_view bytes, std::string* why);
    struct NoPixels {};
    Texture(NoPixels, int sourceWidth, int sourceHeight, int width, int height);
    void ReleaseSdl();
    void Touch();
    int width_, height_;
    int sourceWidth_, sourceHeight_;
    Format format_;
    mutable std::atomic<bool> pending_{false};
    std::atomic<uint64_t> version_{0};
    std::string name_;
    std::vector<uint8_t> pixels_;
    SDL_Texture* sdl_ = nullptr;
    uint32_t sdlGeneration_ = 0;  // the renderer that made sdl_; a newer one means sdl_ is gone
    bool dirty_ = true;
};

// Textures by asset name, shared while referenced. ReleaseUnused drops what only the cache holds.
class TextureCache {
public:
    // The assets folder (Assets::SetRoot and Assets::Root: one folder for every kind of asset).
    static void SetRoot(std::string dir);
    static std::string Root();
    // Path relative to the assets folder, e.g. "art/salon/backdrop.png". Null when missing or
    // not a PNG of an allowed size (logged once, naming the file). Returns at once: the pixels
    // are decoded on loader threads (ready(), pixels() waits); one that then fails to decode is
    // logged, stays transparent and is not cached.
    static std::shared_ptr<Texture> Get(const std::string& assetName);
    // Thread-safe decode ahead of use (asynchronous scene loads); returns once decoded.
    static void Preload(const std::string& assetName);
    // The screen's size against the 1080 x 1920 the art is drawn for (at most 1): pictures
    // decoded from then on are stored at that scale. Set before the first scene loads.
    static void SetDrawScale(float scale);
    static float DrawScale();
    // Pictures still being decoded.
    static size_t Decoding();
    // The bytes of pixels the cache holds for its users.
    static size_t PixelBytes();
    // Drops every picture only the cache holds. A dropped picture is kept decoded, within
    // kRecentBytes, for the next Get whose file has the same bytes. Returns the names dropped.
    static size_t ReleaseUnused();
    // The same, sparing the named ones.
    static size_t ReleaseUnused(const std::vector<std::string>& keep);
    // Room for dropped pictures: a scene visited again, at a phone's size, decodes nothing.
    static constexpr size_t kRecentBytes = size_t{16} << 20;
    static void SetRecentBytes(size_t bytes);
    static size_t RecentBytes();
    // Since the last Clear: pictures decoded, given back from the dropped ones, and names given
    // a texture already held under another name with the same bytes.
    struct Tally {
        size_t decoded = 0, reused = 0, shared = 0;
    };
    static Tally Counts();
    static size_t Size();
    static void Clear();
};

}  // namespace ws
