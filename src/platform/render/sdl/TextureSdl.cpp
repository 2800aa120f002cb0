/*
 * Turns encoded pictures into tightly packed pixels, and those pixels into SDL textures when a
 * draw first asks for them. Plain PNGs asked for with four channels go straight to PngDecoder; the
 * rest pass through an SDL surface that is converted and copied. The SDL copy belongs to one
 * renderer generation and is rebuilt from pixels_ when that changes, so the CPU pixels remain the
 * source.
 */
#include <SDL.h>

#include <cstring>

#include "platform/render/Downscale.h"
#include "platform/render/ImageDecode.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/render/sdl/ImageLoad.h"
#include "platform/render/sdl/PngDecoder.h"

namespace ws {

namespace {

Uint32 SdlFormatOf(Texture::Format f) {
    return f == Texture::Format::RGBA32 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
}

// Copies a surface's rows (any format) into tightly packed pixels of `format`.
bool CopySurface(SDL_Surface* src, Texture::Format format, int& w, int& h, std::vector<uint8_t>& out) {
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(src, SdlFormatOf(format), 0);
    if (!conv) return false;
    const int bpp = format == Texture::Format::RGBA32 ? 4 : 3;
    w = conv->w;
    h = conv->h;
    out.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * bpp);
    SDL_LockSurface(conv);
    const auto* rows = static_cast<const uint8_t*>(conv->pixels);
    const size_t rowBytes = static_cast<size_t>(w) * bpp;
    // Copied row by row because SDL may pad rows: five RGB24 pixels take 15 bytes but a pitch of
    // 16.
    for (int y = 0; y < h; ++y) std::memcpy(out.data() + rowBytes * y, rows + static_cast<size_t>(conv->pitch) * y, rowBytes);
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return true;
}

// The caller makes sure four bytes follow `at`. Bytes 0, 0, 2, 0 give 512.
int BigEndian32(std::string_view b, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return static_cast<int>((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]});
}

// The stream reads the caller's bytes in place, without a copy. The caller frees the surface.
SDL_Surface* DecodeSurface(std::string_view bytes) {
    if (bytes.empty()) return nullptr;
    return LoadImageRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
}

}  // namespace

bool DecodeImagePixels(std::string_view bytes, int channels, int& width, int& height, std::vector<uint8_t>& out,
                       std::string* why) {
    // libpng's own reader fills the rows in one pass, with no surfaces to convert and copy, and
    // leaves nothing behind on a loader thread.
    if (channels == 4 && PngDecoder::Plain(bytes)) {
        std::string reason;
        // A failure here is final; the surface route is not tried afterwards.
        if (PngDecoder::DecodeRgba(bytes, out, width, height, &reason)) return true;
        if (why) *why = reason;
        return false;
    }
    SDL_Surface* s = DecodeSurface(bytes);
    bool ok = s && CopySurface(s, channels == 4 ? Texture::Format::RGBA32 : Texture::Format::RGB24, width, height, out);
    if (s) SDL_FreeSurface(s);
    if (!ok && why) *why = SDL_GetError();
    return ok;
}

bool DecodeImageShrunk(std::string_view bytes, int width, int height, std::vector<uint8_t>& out, std::string* why,
                       const std::atomic<bool>* stop) {
    std::string reason;
    // A PNG header holds its width at byte 16 and its height at byte 20, hence the 24 bytes
    // needed. A 512x256 file asked for at 256x128 shrinks while decoding; one already at the asked
    // size takes the full decode below. For other formats these numbers mean nothing, and Plain
    // sorts them out. Only the shrinking decoder gets `stop`.
    const bool shrinks = bytes.size() >= 24 && (width != BigEndian32(bytes, 16) || height != BigEndian32(bytes, 20));
    if (shrinks && PngDecoder::Plain(bytes))
        return PngDecoder::DecodeRgbaShrunk(bytes, width, height, out, why ? why : &reason, stop);
    int w = 0, h = 0;
    std::vector<uint8_t> full;
    if (!DecodeImagePixels(bytes, 4, w, h, full, why)) return false;
    out = w == width && h == height ? std::move(full) : Downscale::Rgba(full.data(), w, h, width, height);
    return true;
}

// SDL keeps an error text per thread once a decode fails; a thread it did not start frees it.
void ImageDecodeThreadDone() { SDL_TLSCleanup(); }

void Texture::ReleaseSdl() {
    if (!sdl_) return;
    // A texture of an earlier renderer went with it.
    Renderer* r = Renderer::Current();
    if (r && r->generation() == sdlGeneration_) SDL_DestroyTexture(sdl_);
    sdl_ = nullptr;
}

// Takes over the surface and frees it whether or not the copy succeeds. The 1x1 size is replaced
// by the copy's.
std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    auto tex = std::make_shared<Texture>(1, 1);
    bool ok = CopySurface(surface, Format::RGBA32, tex->width_, tex->height_, tex->pixels_);
    SDL_FreeSurface(surface);
    if (!ok) return nullptr;
    tex->sourceWidth_ = tex->width_;
    tex->sourceHeight_ = tex->height_;
    return tex;
}

SDL_Texture* Texture::sdlTexture() {
    Renderer* r = Renderer::Current();
    if (!r || !r->sdl()) return nullptr;
    // Size and pixels are read below, so loading has to be finished first.
    WaitReady();
    if (sdl_ && sdlGeneration_ != r->generation()) sdl_ = nullptr;  // freed with its renderer
    if (!sdl_) {
        sdl_ = SDL_CreateTexture(r->sdl(), SdlFormatOf(format_), SDL_TEXTUREACCESS_STATIC, width_, height_);
        if (!sdl_) return nullptr;
        sdlGeneration_ = r->generation();
        SDL_SetTextureBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        // A new SDL texture has no defined contents, so the upload below must follow even if the
        // pixels have not changed.
        dirty_ = true;
    }
    if (dirty_) {
        SDL_UpdateTexture(sdl_, nullptr, pixels_.data(), width_ * bytesPerPixel());
        dirty_ = false;
    }
    return sdl_;
}

}  // namespace ws
