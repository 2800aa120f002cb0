#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/System.h"
#include "platform/render/DrawList.h"
#include "platform/render/SoftFrame.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;

namespace ws {

class Drawable;
class Texture;

struct RendererConfig {
    bool headless = true;  // SDL's dummy video driver and the software renderer, no window
    // Headless frames are drawn by SoftRaster; false leaves them to SDL's software renderer.
    bool ownRaster = true;
    // Threads drawing a headless frame: 1 the calling thread alone, 0 as many as suit the machine.
    int rasterThreads = 0;
    // Headless frames start from a kept picture of the unchanged leading layers (SoftFrame).
    bool keepBackdrop = true;
    int width = 540;
    int height = 960;
    std::string title = "Whisker Salon";
    std::string iconPath;  // the window's icon (PNG); none when empty or unreadable
};

// The one drawing path: collects every live Drawable into the draw list, sorts it and draws it,
// in a window with SDL's accelerated geometry renderer, headless with SoftRaster into a surface.
// Headless frames are drawn only when something will read their pixels (RequestFrame).
class Renderer : public System {
public:
    explicit Renderer(RendererConfig config);
    ~Renderer() override;
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    bool headless() const { return config_.headless; }

    static Renderer* Current();
    // Bumped for every renderer made: textures of an older one are stale.
    uint32_t generation() const { return generation_; }
    SDL_Renderer* sdl() const { return sdl_; }
    SDL_Window* window() const { return window_; }

    // Drawables are kept process-wide, so a component enabled before the renderer exists is
    // still drawn by it.
    static void Register(Drawable* d);
    static void Unregister(Drawable* d);
    static size_t DrawableCount();

    // The next Render phase draws even when headless.
    void RequestFrame() { frameRequested_ = true; }
    bool drewThisFrame() const { return drewThisFrame_; }
    // Draws the current frame now unless it was drawn already (a read at the end of a headless frame).
    void EnsureDrawn();
    // The last drawn frame, RGB, the viewport's size (captures and shots).
    std::shared_ptr<Texture> ReadPixels() const;
    // The whole target, letterbox bars included.
    std::shared_ptr<Texture> ReadWindowPixels() const;
    // Called with this frame's pixels once it is drawn, before it is shown (null when nothing
    // could be drawn).
    void ReadNextFrame(std::function<void(std::shared_ptr<Texture>)> fn);
    void Resize(int w, int h);

    void BeginFrame() override;
    void Render() override;
    void EndFrame() override;
    const DrawList& drawList() const { return list_; }

    // Where the last drawn frame spent its time (milliseconds).
    struct Stats {
        double collectMs = 0, sortMs = 0, rasterMs = 0;
        size_t items = 0, batches = 0, triangles = 0;
        size_t pixels = 0;  // covered by the headless rasteriser (0 when SDL draws)
        size_t kept = 0;    // leading items taken from the kept backdrop instead of drawn
    };
    const Stats& stats() const { return stats_; }

private:
    // The backend's part (sdl/ or web/ beside this file): target, presenting, reading back.
    void SetWindowIcon();
    void OutputSize(int& w, int& h) const;
    void Raster();
    void Present();

    void UpdateViewport();
    void Draw();
    void ToPixels();
    void RasterSoft(void* pixels, int width, int height, int pitch);
    static SoftRaster::Rect ClipToViewport(const float* clip, int viewportHeight);
    std::shared_ptr<Texture> Read(bool viewportOnly) const;

    static inline Renderer* g_current = nullptr;
    static inline uint32_t g_generation = 0;

    RendererConfig config_;
    bool ok_ = false;
    std::string error_;
    uint32_t generation_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Surface* target_ = nullptr;  // headless
    std::vector<uint8_t> frame_;     // the page's canvas pixels, RGBA (web)
    DrawList list_;
    SoftFrame soft_{config_.rasterThreads, config_.keepBackdrop};  // config_ is made first
    std::vector<DrawVertex> batchVertices_;  // scratch, reused every frame
    std::vector<int> batchIndices_;
    std::vector<std::function<void(std::shared_ptr<Texture>)>> readers_, readersScratch_;
    int outW_ = 0, outH_ = 0;
    int vx_ = 0, vy_ = 0, vw_ = 1, vh_ = 1;
    bool frameRequested_ = false;
    bool drewThisFrame_ = false;
    static constexpr int kMaxHeldFrames = 6;  // about 0.1 s
    int heldFrames_ = 0;
    bool warnedNoCamera_ = false;
    Stats stats_;
};

}  // namespace ws
