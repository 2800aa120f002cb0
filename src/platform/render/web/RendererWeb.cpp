/*
 * Draws in the browser without SDL: the whole frame lives in frame_, on the CPU side. Raster fills
 * it with our own rasteriser and turns it into the canvas's byte order, Present copies it to the
 * page, and Read takes pixels from it. Both therefore see what the last Raster left.
 */
#include <emscripten.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

// The frame, RGBA, onto the page's canvas (made the frame's size when it differs).
EM_JS(void, ws_present_frame, (const uint8_t* rgba, int w, int h), {
    var canvas = Module['canvas'];
    if (!canvas) return;
    if (canvas.width !== w || canvas.height !== h) {
        // Setting a canvas's size clears it, even to the same value, so this is done only on a
        // change.
        canvas.width = w;
        canvas.height = h;
    }
    var ctx = canvas.getContext('2d');
    var data = new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + w * h * 4));
    ctx.putImageData(new ImageData(data, w, h), 0, 0);
});

namespace ws {

Renderer::Renderer(RendererConfig config) : config_(std::move(config)) {
    config_.width = std::max(1, config_.width);
    config_.height = std::max(1, config_.height);
    frame_.assign(static_cast<size_t>(config_.width) * static_cast<size_t>(config_.height) * 4, 0);
    ok_ = true;
    generation_ = ++g_generation;
    g_current = this;
    UpdateViewport();
}

Renderer::~Renderer() {
    if (g_current == this) g_current = nullptr;
}

void Renderer::SetWindowIcon() {}
// w and h keep what the caller put there.
void Renderer::OutputSize(int&, int&) const {}

void Renderer::Resize(int w, int h) {
    config_.width = std::max(1, w);
    config_.height = std::max(1, h);
    // The old picture is dropped: the frame is all zero until the next Raster.
    frame_.assign(static_cast<size_t>(config_.width) * static_cast<size_t>(config_.height) * 4, 0);
    generation_ = ++g_generation;
    UpdateViewport();
}

void Renderer::Raster() {
    RasterSoft(frame_.data(), config_.width, config_.height, config_.width * 4);
    // The rasteriser writes 0x00RRGGBB words; the canvas takes R, G, B, A bytes.
    uint8_t* p = frame_.data();
    // WebAssembly is little-endian, so 0x00102030 lies in memory as 30 20 10 00; the swap and the
    // alpha make it 10 20 30 FF. With alpha left at 0 the canvas would show nothing.
    for (size_t i = 0, n = frame_.size(); i < n; i += 4) {
        std::swap(p[i], p[i + 2]);
        p[i + 3] = 255;
    }
}

void Renderer::Present() {
    if (!config_.headless) ws_present_frame(frame_.data(), config_.width, config_.height);
}

std::shared_ptr<Texture> Renderer::Read(bool viewportOnly) const {
    if (!ok_ || frame_.empty()) return nullptr;
    const int x0 = viewportOnly ? vx_ : 0, y0 = viewportOnly ? vy_ : 0;
    const int w = viewportOnly ? vw_ : outW_, h = viewportOnly ? vh_ : outH_;
    auto tex = std::make_shared<Texture>(w, h, Texture::Format::RGB24);
    uint8_t* out = tex->pixels().data();
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by the frame's full width, not by w: with a frame 800 wide, row 2 and
        // x0 10 start at (1600 + 10) * 4 = byte 6440.
        const uint8_t* row = frame_.data() + (static_cast<size_t>(y0 + y) * config_.width + x0) * 4;
        for (int x = 0; x < w; ++x, out += 3, row += 4) {
            out[0] = row[0];
            out[1] = row[1];
            out[2] = row[2];
        }
    }
    tex->Apply();
    return tex;
}

}  // namespace ws
