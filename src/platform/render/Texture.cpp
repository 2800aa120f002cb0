#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/PngEncoder.h"
#include "platform/render/Renderer.h"
#include "platform/storage/DataFolder.h"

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
    for (int y = 0; y < h; ++y) std::memcpy(out.data() + rowBytes * y, rows + static_cast<size_t>(conv->pitch) * y, rowBytes);
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return true;
}

uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

}  // namespace

// A picture's claimed size is read from its header before a single pixel is decoded, so a small
// file cannot make the decoder allocate gigabytes.
bool Texture::CheckHeader(std::string_view bytes, std::string* why) {
    static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 24 || std::memcmp(p, kPng, sizeof kPng) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0) {
        *why = bytes.empty() ? "no data" : "not a PNG picture";
        return false;
    }
    const uint32_t w = BigEndian32(p + 16), h = BigEndian32(p + 20);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
        *why = "it claims " + std::to_string(w) + " x " + std::to_string(h) + " pixels (at most " +
               std::to_string(kMaxSide) + " on a side)";
        return false;
    }
    // The decoder does not stop at the end of the bytes: a chunk that claims more than is there
    // makes it read stale data for minutes. Every chunk must lie inside, up to IEND.
    size_t at = 8;
    for (;;) {
        if (bytes.size() - at < 12) break;
        const uint64_t length = BigEndian32(p + at);
        if (length > bytes.size() - at - 12) break;
        const bool end = std::memcmp(p + at + 4, "IEND", 4) == 0;
        at += 12 + static_cast<size_t>(length);
        if (end) return true;
    }
    *why = "the PNG is truncated or damaged (a chunk runs past its end)";
    return false;
}

namespace {

SDL_Surface* DecodeSurface(std::string_view bytes) {
    if (bytes.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    return IMG_Load_RW(rw, 1);
}

}  // namespace

Texture::Texture(int width, int height, Format format)
    : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1), format_(format) {
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * bytesPerPixel(), 0);
}

Texture::~Texture() { ReleaseSdl(); }

void Texture::ReleaseSdl() {
    if (!sdl_) return;
    // A texture of an earlier renderer went with it.
    Renderer* r = Renderer::Current();
    if (r && r->generation() == sdlGeneration_) SDL_DestroyTexture(sdl_);
    sdl_ = nullptr;
}

std::shared_ptr<Texture> Texture::Decode(std::string_view bytes, const std::string& nameForErrors) {
    std::string why;
    if (!CheckHeader(bytes, &why)) {
        Log::Error("Cannot decode image " + nameForErrors + ": " + why);
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(1, 1);
    if (!tex->LoadImage(bytes)) {
        Log::Error("Cannot decode image " + nameForErrors + ": " + SDL_GetError());
        return nullptr;
    }
    tex->SetName(nameForErrors);
    return tex;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    if (!Files::Exists(path)) {
        Log::Error("Missing asset: " + path);
        return nullptr;
    }
    auto bytes = Files::Read(path, kMaxFileBytes);
    if (!bytes) {
        Log::Error("Cannot decode image " + path + ": unreadable, or larger than 64 MiB");
        return nullptr;
    }
    return Decode(*bytes, path);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    auto tex = std::make_shared<Texture>(1, 1);
    bool ok = CopySurface(surface, Format::RGBA32, tex->width_, tex->height_, tex->pixels_);
    SDL_FreeSurface(surface);
    if (!ok) return nullptr;
    return tex;
}

bool Texture::LoadImage(std::string_view bytes) {
    std::string why;
    if (!CheckHeader(bytes, &why)) {
        SDL_SetError("%s", why.c_str());
        return false;
    }
    SDL_Surface* s = DecodeSurface(bytes);
    if (!s) return false;
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    bool ok = CopySurface(s, format_, w, h, px);
    SDL_FreeSurface(s);
    if (!ok) return false;
    ReleaseSdl();  // the size may have changed
    width_ = w;
    height_ = h;
    pixels_ = std::move(px);
    dirty_ = true;
    return true;
}

std::string Texture::EncodeToPNG() const {
    if (pixels_.empty()) return {};
    std::string out = PngEncoder::Encode(pixels_.data(), width_, height_, bytesPerPixel());
    if (out.empty()) Log::Error("Cannot encode PNG: " + std::to_string(width_) + "x" + std::to_string(height_));
    return out;
}

SDL_Texture* Texture::sdlTexture() {
    Renderer* r = Renderer::Current();
    if (!r || !r->sdl()) return nullptr;
    if (sdl_ && sdlGeneration_ != r->generation()) sdl_ = nullptr;  // freed with its renderer
    if (!sdl_) {
        sdl_ = SDL_CreateTexture(r->sdl(), SdlFormatOf(format_), SDL_TEXTUREACCESS_STATIC, width_, height_);
        if (!sdl_) return nullptr;
        sdlGeneration_ = r->generation();
        SDL_SetTextureBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        dirty_ = true;
    }
    if (dirty_) {
        SDL_UpdateTexture(sdl_, nullptr, pixels_.data(), width_ * bytesPerPixel());
        dirty_ = false;
    }
    return sdl_;
}

}  // namespace ws
