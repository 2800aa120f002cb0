/*
 * Draws through SDL's 2D renderer, either into a window or, when headless, into the memory surface
 * target_. Raster turns the draw list into SDL geometry calls, Present shows the result in the
 * window, and Read copies it back into a Texture. Whenever an SDL renderer is made it takes a new
 * number from g_generation, which textures compare with their own to learn whether their SDL copy
 * still exists. A set-up that fails keeps its text in error_ and does not set ok_.
 */
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/render/sdl/ImageLoad.h"

namespace ws {

// Sizes are raised to at least 1 before SDL sees them, so 0x0 becomes 1x1. With a window, an
// accelerated renderer is tried first and a software one after it. Whichever branch ran, a null
// sdl_ afterwards means failure.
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
        // A video start-up error is already in error_ and is kept, as it is nearer the cause.
        if (error_.empty()) error_ = std::string("Cannot create the renderer: ") + SDL_GetError();
        Log::Error(error_);
        return;
    }
    ok_ = true;
    generation_ = ++g_generation;
    // Reached only with a working renderer, so a failed one never becomes current; the newest
    // takes the place.
    g_current = this;
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    UpdateViewport();
}

// A missing or broken icon only costs the desktop's default one.
void Renderer::SetWindowIcon() {
    if (config_.iconPath.empty()) return;
    SDL_Surface* icon = LoadImageRW(SDL_RWFromFile(config_.iconPath.c_str(), "rb"));
    if (!icon) {
        Log::Warning("No window icon from " + config_.iconPath + ": " + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

// Gives up the current place only if a later renderer has not taken it. The SDL renderer goes
// before the surface or window it draws to, and its textures go with it.
Renderer::~Renderer() {
    if (g_current == this) g_current = nullptr;
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (target_) SDL_FreeSurface(target_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// A window keeps its renderer, generation and textures, while a headless resize replaces all
// three.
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
        // Cleared so that, if no surface can be made, the ok_ test below and the destructor do not
        // meet the old pointer.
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

// Without a window, w and h stay as the caller set them.
void Renderer::OutputSize(int& w, int& h) const {
    if (window_) SDL_GetRendererOutputSize(sdl_, &w, &h);
}

void Renderer::Present() {
    if (window_) SDL_RenderPresent(sdl_);
}

void Renderer::Raster() {
    if (target_ && config_.ownRaster) {
        RasterSoft(target_->pixels, target_->w, target_->h, target_->pitch);
        return;
    }
    const Camera* cam = Camera::main();
    const Color bg = cam ? cam->backgroundColor : Color::Black();
    SDL_RenderSetViewport(sdl_, nullptr);
    SDL_RenderSetClipRect(sdl_, nullptr);
    // Bars show where the viewport does not cover the output. With an 800x450 viewport in 800x600,
    // the clear paints all 600 rows black, because SDL_RenderClear ignores the viewport, and the
    // fill below then paints the background over the 450 rows alone.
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
        // An item whose texture has no SDL copy is dropped, since a null texture would draw it as
        // flat colour.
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
            // Indices count from their own item's first vertex, so they are shifted by what the
            // batch already holds. For two quads with indices 0 1 2 0 2 3, the second gets base 4
            // and becomes 4 5 6 4 6 7.
            const int base = static_cast<int>(batchVertices_.size());
            batchVertices_.insert(batchVertices_.end(), verts.begin() + it.firstVertex,
                                  verts.begin() + it.firstVertex + it.vertexCount);
            for (uint32_t k = 0; k < it.indexCount; ++k) batchIndices_.push_back(idx[it.firstIndex + k] + base);
        }
        i = j;
        if (first.hasClip) {
            // The clip lasts across batches, so SDL is told only when it changes. The pointer
            // leads into the draw list and is read only while clipOn is true.
            if (!clipOn || !std::equal(first.clip, first.clip + 4, clip)) {
                const SoftRaster::Rect c = ClipToViewport(first.clip, vh_);
                const SDL_Rect r{c.x, c.y, c.w, c.h};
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
        // One vertex with alpha below 255 keeps blending on for the whole batch.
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
    // SDL may queue draw commands, and Present does nothing when headless, so this is what brings
    // them into the surface's pixels.
    SDL_RenderFlush(sdl_);
    stats_.batches = batches;
    stats_.triangles = triangles;
    stats_.pixels = 0;
}

std::shared_ptr<Texture> Renderer::Read(bool viewportOnly) const {
    if (!ok_) return nullptr;
    // SDL limits a read to the current viewport, so the one left by Raster is lifted first;
    // otherwise the bars would be missing. Raster sets its own again on its next run.
    SDL_RenderSetViewport(sdl_, nullptr);
    const SDL_Rect r = viewportOnly ? SDL_Rect{vx_, vy_, vw_, vh_} : SDL_Rect{0, 0, outW_, outH_};
    auto tex = std::make_shared<Texture>(r.w, r.h, Texture::Format::RGB24);
    // Rows are packed without padding: 100 pixels across take 300 bytes.
    if (SDL_RenderReadPixels(sdl_, &r, SDL_PIXELFORMAT_RGB24, tex->pixels().data(), r.w * 3) != 0) {
        Log::Error(std::string("Cannot read the screen: ") + SDL_GetError());
        return nullptr;
    }
    tex->Apply();
    return tex;
}

}  // namespace ws
