/*
 * Decodes pictures with stb_image into packed pixels held in memory, and gives no SDL textures.
 * Shrinking runs on top of the full decode, so the whole picture is in memory first.
 */
#include <string>

#include "platform/render/Downscale.h"
#include "platform/render/ImageDecode.h"
#include "platform/render/Texture.h"

#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace ws {

bool DecodeImagePixels(std::string_view bytes, int channels, int& width, int& height, std::vector<uint8_t>& out,
                       std::string* why) {
    int w = 0, h = 0, n = 0;
    // The result has `channels` bytes per pixel whatever the file holds; n receives the file's own
    // count and is not used.
    stbi_uc* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                        &w, &h, &n, channels);
    if (!px) {
        if (why) *why = stbi_failure_reason() ? stbi_failure_reason() : "undecodable";
        return false;
    }
    width = w;
    height = h;
    // A 2x3 picture with 4 channels copies 24 bytes, after which stb's buffer is freed.
    out.assign(px, px + static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(channels));
    stbi_image_free(px);
    return true;
}

// The stop flag is ignored, so a started decode runs to its end.
bool DecodeImageShrunk(std::string_view bytes, int width, int height, std::vector<uint8_t>& out, std::string* why,
                       const std::atomic<bool>*) {
    int w = 0, h = 0;
    std::vector<uint8_t> full;
    if (!DecodeImagePixels(bytes, 4, w, h, full, why)) return false;
    out = w == width && h == height ? std::move(full) : Downscale::Rgba(full.data(), w, h, width, height);
    return true;
}

void ImageDecodeThreadDone() {}

// The page draws with our own rasteriser: textures stay on the CPU side.
void Texture::ReleaseSdl() {}
std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface*) { return nullptr; }
SDL_Texture* Texture::sdlTexture() { return nullptr; }

}  // namespace ws
