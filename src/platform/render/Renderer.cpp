/*
 * Runs a frame from collecting drawables to presenting. BeginFrame fits the viewport, Render draws
 * if a draw is due, and EndFrame serves waiting readers and then presents if something was drawn.
 * Draw fills the shared list, converts its positions to pixels, sorts and rasterises it, and sets
 * drewThisFrame_, which the later steps rely on.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/Texture.h"

namespace ws {

namespace {

std::vector<Drawable*>& Drawables() {
    // A function-local static is built on first use, so registering works even during static
    // initialisation.
    static std::vector<Drawable*> list;
    return list;
}

double MsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

Renderer* Renderer::Current() { return g_current; }

void Renderer::Register(Drawable* d) {
    if (d && std::find(Drawables().begin(), Drawables().end(), d) == Drawables().end()) Drawables().push_back(d);
}
void Renderer::Unregister(Drawable* d) { std::erase(Drawables(), d); }
size_t Renderer::DrawableCount() { return Drawables().size(); }

// Fits the largest viewport of the camera's aspect into the output and centres it. With a
// 1920x1080 output and aspect 0.5625 the output is too wide, so the width becomes 1080 * 0.5625 =
// 607.5, rounded to 608, and vx_ is (1920 - 608) / 2 = 656. Sizes are kept at 1 or more, so the
// divisions here and in ToPixels never see a zero height.
void Renderer::UpdateViewport() {
    if (!ok_) return;
    int w = config_.width, h = config_.height;
    OutputSize(w, h);
    w = std::max(1, w);
    h = std::max(1, h);
    const Camera* cam = Camera::main();
    const float aspect = cam && cam->aspect > 0 ? cam->aspect : static_cast<float>(w) / static_cast<float>(h);
    int vw = w, vh = h;
    if (static_cast<float>(w) > aspect * static_cast<float>(h))
        vw = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * aspect)));
    else
        vh = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) / aspect)));
    outW_ = w;
    outH_ = h;
    vw_ = vw;
    vh_ = vh;
    vx_ = (w - vw) / 2;
    vy_ = (h - vh) / 2;
    Screen::Set(w, h, vx_, vy_, vw_, vh_);
}

void Renderer::BeginFrame() {
    drewThisFrame_ = false;
    UpdateViewport();
}

void Renderer::Render() {
    if (!ok_) return;
    if (config_.headless && !frameRequested_ && readers_.empty()) return;
    Draw();
}

void Renderer::EnsureDrawn() {
    if (ok_ && !drewThisFrame_) Draw();
}

void Renderer::ReadNextFrame(std::function<void(std::shared_ptr<Texture>)> fn) {
    if (fn) readers_.push_back(std::move(fn));
}

void Renderer::EndFrame() {
    if (!readers_.empty()) {
        // Swapping first lets a callback call ReadNextFrame without changing the vector being
        // walked; its request waits for the next EndFrame. The scratch vector is emptied
        // afterwards, so the next swap leaves readers_ empty.
        readersScratch_.swap(readers_);
        EnsureDrawn();
        std::shared_ptr<Texture> shot = drewThisFrame_ ? ReadPixels() : nullptr;
        for (auto& fn : readersScratch_) fn(shot);
        readersScratch_.clear();
    }
    if (drewThisFrame_) Present();
}

void Renderer::Draw() {
    frameRequested_ = false;
    // Fitted again because the camera or the output may have changed since BeginFrame.
    UpdateViewport();
    auto t0 = std::chrono::steady_clock::now();
    list_.Clear();
    auto& drawables = Drawables();
    // Indexed rather than a range-for, because a Draw that registers another drawable may
    // reallocate the vector.
    for (size_t i = 0; i < drawables.size(); ++i) drawables[i]->Draw(list_);
    // A window keeps showing its last whole frame while a new scene's pictures are decoded
    // rather than a scene with holes, for a few frames; then drawing waits for them (as it does
    // headless), so the window is never left unpainted for long.
    const bool decoding = std::any_of(list_.items().begin(), list_.items().end(),
                                      [](const auto& it) { return it.texture && !it.texture->ready(); });
    // Returning here leaves drewThisFrame_ false, so EndFrame does not present. Six draws in a row
    // can be held; the seventh goes ahead and resets the count.
    if (window_ && readers_.empty() && decoding && heldFrames_ < kMaxHeldFrames) {
        ++heldFrames_;
        return;
    }
    heldFrames_ = 0;
    ToPixels();
    stats_.collectMs = MsSince(t0);
    auto t1 = std::chrono::steady_clock::now();
    list_.Sort();
    stats_.sortMs = MsSince(t1);
    auto t2 = std::chrono::steady_clock::now();
    Raster();
    stats_.rasterMs = MsSince(t2);
    stats_.items = list_.items().size();
    drewThisFrame_ = true;
}

// World units through the main camera, and overlay pixels (y up), to viewport pixels (y down).
void Renderer::ToPixels() {
    const Camera* cam = Camera::main();
    float cx = 0, cy = 0, kx = 1, ky = 1;
    if (cam) {
        const Vec3 c = cam->transform()->position();
        cx = c.x;
        cy = c.y;
        const float size = cam->orthographicSize > 0 ? cam->orthographicSize : 1;
        kx = static_cast<float>(vw_) / (2 * size * cam->aspect);
        ky = static_cast<float>(vh_) / (2 * size);
    }
    const float halfW = static_cast<float>(vw_) * 0.5f, halfH = static_cast<float>(vh_) * 0.5f;
    const float h = static_cast<float>(vh_);
    auto& verts = list_.mutableVertices();
    for (const auto& it : list_.items()) {
        DrawVertex* v = verts.data() + it.firstVertex;
        DrawVertex* end = v + it.vertexCount;
        if (it.pass == DrawPass::World) {
            for (; v != end; ++v) v->pos = {(v->pos.x - cx) * kx + halfW, halfH - (v->pos.y - cy) * ky};
        } else {
            for (; v != end; ++v) v->pos.y = h - v->pos.y;
        }
    }
}

SoftRaster::Rect Renderer::ClipToViewport(const float* clip, int viewportHeight) {
    return SoftFrame::ClipRect(clip, viewportHeight);
}

void Renderer::RasterSoft(void* pixels, int width, int height, int pitch) {
    const Camera* cam = Camera::main();
    const Color bg = cam ? cam->backgroundColor : Color::Black();
    // Without a camera the background is black and the world pass is skipped, while overlay items
    // are still drawn. The flag limits the warning to once per renderer.
    if (!cam && !warnedNoCamera_) {
        warnedNoCamera_ = true;
        Log::Warning("Renderer: no camera, the world is not drawn");
    }
    soft_.Draw({pixels, width, height, pitch}, {{vx_, vy_, vw_, vh_}, bg.R8(), bg.G8(), bg.B8(), cam != nullptr},
               list_);
    stats_.batches = soft_.counts().items;
    stats_.triangles = soft_.counts().triangles;
    stats_.pixels = soft_.counts().pixels;
    stats_.kept = soft_.counts().kept;
}

std::shared_ptr<Texture> Renderer::ReadPixels() const { return Read(true); }
std::shared_ptr<Texture> Renderer::ReadWindowPixels() const { return Read(false); }

}  // namespace ws
