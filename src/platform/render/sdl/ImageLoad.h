#pragma once
#include <SDL.h>

namespace ws {

// SDL_image's decoder for the pictures libpng's plain path does not take (and the window's
// icon). The library, and the image codecs it pulls in, are opened at the first such picture;
// null with SDL's error text set when it or the picture fails. Frees `rw`.
SDL_Surface* LoadImageRW(SDL_RWops* rw);

}  // namespace ws
