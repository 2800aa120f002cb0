/*
 * Binds SDL_image's loader once, on the first call, and passes each stream to it.
 */
#include "platform/render/sdl/ImageLoad.h"

#include <SDL_image.h>

#include "platform/services/posix/LateLibrary.h"

namespace ws {

SDL_Surface* LoadImageRW(SDL_RWops* rw) {
    static LateLibrary lib("libSDL2_image-2.0.so.0");
    static const auto load = [] {
        decltype(&::IMG_Load_RW) fn = nullptr;
        return lib.Bind(fn, "IMG_Load_RW") ? fn : nullptr;
    }();
    if (!rw) return nullptr;
    if (!load) {
        SDL_RWclose(rw);
        SDL_SetError("%s", lib.error().c_str());
        return nullptr;
    }
    // The 1 has SDL_image close rw itself, even when decoding fails.
    return load(rw, 1);
}

}  // namespace ws
