/*
 * Draws the text with SDL_ttf into a white surface, which DrawUi tints later, and keeps it as the
 * cached texture.
 */
#include <SDL_ttf.h>

#include "platform/render/Texture.h"
#include "platform/ui/FontCache.h"
#include "platform/ui/Text.h"

namespace ws {

bool Text::Raster(int pixelSize, int wrapWidth) {
    BeginRaster(pixelSize, wrapWidth);
    if (text_.empty()) return false;
    TTF_Font* font = FontCache::Get(pixelSize);
    if (!font) return false;
    static constexpr int kAlign[3] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
    // cachedAlign_ is -1 until BeginRaster sets it to 0, 1 or 2, so it can index kAlign only after
    // that call.
    TTF_SetFontWrappedAlign(font, kAlign[cachedAlign_]);
    ++rasterCount_;
    // A wrap width of 0 breaks lines at newlines only.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
    if (!surface) return false;  // e.g. nothing printable
    cache_ = Texture::FromSurface(surface);
    return cache_ != nullptr;
}

}  // namespace ws
