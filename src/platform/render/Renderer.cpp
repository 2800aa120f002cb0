#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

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

Renderer* g_current = nullptr;
uint32_t g_generation = 0;

std::vector<Drawable*>& Drawables() {
    static std::vector<Drawable*> list;
    return list;
}

double MsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

Renderer::Renderer(RendererConfig config) : config_(std::move(config)) {
    config_.width = std::max(1, config_.width);
    config_.height = std::max(1, config_.height);
    if (config_.headless) {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, config_.width, config_.height, 32, SDL_PIXELFORMAT_RGB888);
        if (target_) sdl_ = SDL_CreateSoftwareRenderer(target_);
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = std::string("Cannot start video: ") + SDL_GetError();
        } else {
            window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       config_.width, config_.height, SDL_WINDOW_RESIZABLE);
            if (window_) {
                SetWindowIcon();
                sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
                if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            }
        }
    }
    if (!sdl_) {
        if (error_.empty()) error_ = std::string("Cannot create the renderer: ") + SDL_GetError();
        Log::Error(error_);
        return;
    }
    ok_ = true;
    generation_ = ++g_generation;
    g_current = this;
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    UpdateViewport();
}

// A missing or broken icon only costs the desktop's default one.
void Renderer::SetWindowIcon() {
    if (config_.iconPath.empty()) return;
    SDL_Surface* icon = IMG_Load(config_.iconPath.c_str());
    if (!icon) {
        Log::Warning("No window icon from " + config_.iconPath + ": " + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

Renderer::~Renderer() {
    if (g_current == this) g_current = nullptr;
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (target_) SDL_FreeSurface(target_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

Renderer* Renderer::Current() { return g_current; }

void Renderer::Register(Drawable* d) {
    if (d && std::find(Drawables().begin(), Drawables().end(), d) == Drawables().end()) Drawables().push_back(d);
}
void Renderer::Unregister(Drawable* d) { std::erase(Drawables(), d); }
size_t Renderer::DrawableCount() { return Drawables().size(); }

void Renderer::Resize(int w, int h) {
    w = std::max(1, w);
    h = std::max(1, h);
    config_.width = w;
    config_.height = h;
    if (window_) {
        SDL_SetWindowSize(window_, w, h);
    } else if (ok_) {
        // A software renderer is bound to its surface: both are remade, and textures re-upload.
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(target_);
        sdl_ = nullptr;
        target_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        if (target_) sdl_ = SDL_CreateSoftwareRenderer(target_);
        ok_ = sdl_ != nullptr;
        if (!ok_) {
            error_ = std::string("Cannot resize the renderer: ") + SDL_GetError();
            Log::Error(error_);
            return;
        }
        generation_ = ++g_generation;
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    }
    UpdateViewport();
}

void Renderer::UpdateViewport() {
    if (!sdl_) return;
    int w = config_.width, h = config_.height;
    if (window_) SDL_GetRendererOutputSize(sdl_, &w, &h);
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
        readersScratch_.swap(readers_);
        EnsureDrawn();
        std::shared_ptr<Texture> shot = drewThisFrame_ ? ReadPixels() : nullptr;
        for (auto& fn : readersScratch_) fn(shot);
        readersScratch_.clear();
    }
    if (window_ && drewThisFrame_) SDL_RenderPresent(sdl_);
}

void Renderer::Draw() {
    frameRequested_ = false;
    UpdateViewport();
    auto t0 = std::chrono::steady_clock::now();
    list_.Clear();
    auto& drawables = Drawables();
    for (size_t i = 0; i < drawables.size(); ++i) drawables[i]->Draw(list_);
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

// Overlay clip (x, y, w, h from the bottom-left) to a rectangle from the viewport's top-left.
static SDL_Rect ClipToViewport(const float* clip, int viewportHeight) {
    return SDL_Rect{static_cast<int>(std::lround(clip[0])),
                    viewportHeight - static_cast<int>(std::lround(clip[1] + clip[3])),
                    static_cast<int>(std::lround(clip[2])), static_cast<int>(std::lround(clip[3]))};
}

void Renderer::RasterSoft() {
    const Camera* cam = Camera::main();
    const Color bg = cam ? cam->backgroundColor : Color::Black();
    soft_.SetTarget(target_->pixels, target_->w, target_->h, target_->pitch);
    soft_.ResetCounts();
    if (vw_ != outW_ || vh_ != outH_) soft_.Fill({0, 0, outW_, outH_}, 0, 0, 0);
    soft_.Fill({vx_, vy_, vw_, vh_}, bg.R8(), bg.G8(), bg.B8());
    soft_.SetViewport({vx_, vy_, vw_, vh_});
    if (!cam && !warnedNoCamera_) {
        warnedNoCamera_ = true;
        Log::Warning("Renderer: no camera, the world is not drawn");
    }
    const auto& verts = list_.vertices();
    const auto& idx = list_.indices();
    size_t drawn = 0, triangles = 0;
    bool clipOn = false;
    const float* clip = nullptr;
    for (const auto& it : list_.items()) {
        if (it.pass == DrawPass::World && !cam) continue;
        if (it.hasClip) {
            if (!clipOn || !std::equal(it.clip, it.clip + 4, clip)) {
                const SDL_Rect r = ClipToViewport(it.clip, vh_);
                const SoftRaster::Rect sr{r.x, r.y, r.w, r.h};
                soft_.SetClip(&sr);
                clipOn = true;
                clip = it.clip;
            }
        } else if (clipOn) {
            soft_.SetClip(nullptr);
            clipOn = false;
        }
        soft_.Draw(it.texture, verts.data() + it.firstVertex, it.vertexCount, idx.data() + it.firstIndex,
                   it.indexCount);
        ++drawn;
        triangles += it.indexCount / 3;
    }
    stats_.batches = drawn;
    stats_.triangles = triangles;
    stats_.pixels = soft_.pixelsCovered();
}

void Renderer::Raster() {
    if (target_ && config_.ownRaster) {
        RasterSoft();
        return;
    }
    const Camera* cam = Camera::main();
    const Color bg = cam ? cam->backgroundColor : Color::Black();
    SDL_RenderSetViewport(sdl_, nullptr);
    SDL_RenderSetClipRect(sdl_, nullptr);
    const bool bars = vw_ != outW_ || vh_ != outH_;
    if (bars) SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    else SDL_SetRenderDrawColor(sdl_, bg.R8(), bg.G8(), bg.B8(), 255);
    SDL_RenderClear(sdl_);
    const SDL_Rect vp{vx_, vy_, vw_, vh_};
    SDL_RenderSetViewport(sdl_, &vp);
    if (bars) {
        // An opaque fill needs no blending, which would cost a whole-screen pass in software.
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, bg.R8(), bg.G8(), bg.B8(), 255);
        SDL_RenderFillRect(sdl_, nullptr);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    }
    if (!cam && !warnedNoCamera_) {
        warnedNoCamera_ = true;
        Log::Warning("Renderer: no camera, the world is not drawn");
    }

    const auto& items = list_.items();
    const auto& verts = list_.vertices();
    const auto& idx = list_.indices();
    size_t batches = 0, triangles = 0;
    bool clipOn = false;
    const float* clip = nullptr;
    for (size_t i = 0; i < items.size();) {
        const auto& first = items[i];
        if ((first.pass == DrawPass::World && !cam)) {
            ++i;
            continue;
        }
        SDL_Texture* tex = first.texture ? first.texture->sdlTexture() : nullptr;
        if (first.texture && !tex) {
            ++i;
            continue;
        }
        // Neighbours with the same texture and clip go in one call.
        batchVertices_.clear();
        batchIndices_.clear();
        size_t j = i;
        for (; j < items.size(); ++j) {
            const auto& it = items[j];
            if (it.texture != first.texture || it.hasClip != first.hasClip) break;
            if (it.hasClip && !std::equal(it.clip, it.clip + 4, first.clip)) break;
            if (it.pass == DrawPass::World && !cam) break;
            const int base = static_cast<int>(batchVertices_.size());
            batchVertices_.insert(batchVertices_.end(), verts.begin() + it.firstVertex,
                                  verts.begin() + it.firstVertex + it.vertexCount);
            for (uint32_t k = 0; k < it.indexCount; ++k) batchIndices_.push_back(idx[it.firstIndex + k] + base);
        }
        i = j;
        if (first.hasClip) {
            if (!clipOn || !std::equal(first.clip, first.clip + 4, clip)) {
                const SDL_Rect r = ClipToViewport(first.clip, vh_);
                SDL_RenderSetClipRect(sdl_, &r);
                clipOn = true;
                clip = first.clip;
            }
        } else if (clipOn) {
            SDL_RenderSetClipRect(sdl_, nullptr);
            clipOn = false;
        }
        // Opaque flat colour needs no blending: about three times faster in software.
        bool opaqueFlat = !tex;
        for (size_t k = 0; opaqueFlat && k < batchVertices_.size(); ++k) opaqueFlat = batchVertices_[k].a == 255;
        if (opaqueFlat) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        const DrawVertex* v = batchVertices_.data();
        SDL_RenderGeometryRaw(sdl_, tex, &v->pos.x, sizeof(DrawVertex), reinterpret_cast<const SDL_Color*>(&v->r),
                              sizeof(DrawVertex), &v->uv.x, sizeof(DrawVertex), static_cast<int>(batchVertices_.size()),
                              batchIndices_.data(), static_cast<int>(batchIndices_.size()), sizeof(int));
        if (opaqueFlat) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        ++batches;
        triangles += batchIndices_.size() / 3;
    }
    if (clipOn) SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_RenderFlush(sdl_);
    stats_.batches = batches;
    stats_.triangles = triangles;
    stats_.pixels = 0;
}

std::shared_ptr<Texture> Renderer::ReadPixels() const { return Read(true); }
std::shared_ptr<Texture> Renderer::ReadWindowPixels() const { return Read(false); }

std::shared_ptr<Texture> Renderer::Read(bool viewportOnly) const {
    if (!ok_) return nullptr;
    SDL_RenderSetViewport(sdl_, nullptr);
    const SDL_Rect r = viewportOnly ? SDL_Rect{vx_, vy_, vw_, vh_} : SDL_Rect{0, 0, outW_, outH_};
    auto tex = std::make_shared<Texture>(r.w, r.h, Texture::Format::RGB24);
    if (SDL_RenderReadPixels(sdl_, &r, SDL_PIXELFORMAT_RGB24, tex->pixels().data(), r.w * 3) != 0) {
        Log::Error(std::string("Cannot read the screen: ") + SDL_GetError());
        return nullptr;
    }
    tex->Apply();
    return tex;
}

}  // namespace ws
