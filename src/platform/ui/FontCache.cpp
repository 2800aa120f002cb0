/*
 * Keeps the fonts opened from one file, by pixel size, in a single state that lives until the
 * program exits. Get compares the path in force with the file the open fonts came from and drops
 * them all when the two differ. A pointer it returned belongs to the cache and dies with the next
 * Clear or path change.
 */
#include "platform/ui/FontCache.h"

#include <SDL_ttf.h>

#include <map>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace ws::FontCache {
namespace {

constexpr const char* kBundledFont = "fonts/Rounded.ttf";

struct State {
    std::string path;    // empty: the bundled font in the assets folder
    std::string opened;  // the file the open fonts came from
    std::map<int, TTF_Font*> fonts;
    bool failed = false;
    bool ttfReady = false;
    // Fonts must be closed before TTF_Quit shuts the library down.
    ~State() {
        for (auto& [size, font] : fonts) TTF_CloseFont(font);
        fonts.clear();
        if (ttfReady) TTF_Quit();
    }
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void SetPath(std::string path) {
    State& s = state();
    if (path == s.path) return;
    Clear();
    s.path = std::move(path);
}

std::string Path() {
    const State& s = state();
    return s.path.empty() ? Assets::Path(kBundledFont) : s.path;
}

// Leaves the font engine running; dropping the failure mark lets the next Get try again.
void Clear() {
    State& s = state();
    for (auto& [size, font] : s.fonts) TTF_CloseFont(font);
    s.fonts.clear();
    s.failed = false;
}

TTF_Font* Get(int pixelSize) {
    State& s = state();
    // The assets folder may have moved since the fonts were opened.
    if (std::string path = Path(); path != s.opened) {
        Clear();
        s.opened = std::move(path);
    }
    if (s.failed) return nullptr;
    if (auto it = s.fonts.find(pixelSize); it != s.fonts.end()) return it->second;
    if (!s.ttfReady) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("Text: the font engine did not start: ") + TTF_GetError());
            s.failed = true;
            return nullptr;
        }
        s.ttfReady = true;
    }
    TTF_Font* font = TTF_OpenFont(s.opened.c_str(), pixelSize);
    if (!font) {
        Log::Error("Text: cannot open the font " + s.opened + ": " + TTF_GetError() + "; texts are not drawn");
        // The mark covers all sizes, so a missing file is not retried and logged at every call.
        s.failed = true;
        return nullptr;
    }
    s.fonts.emplace(pixelSize, font);
    return font;
}

}  // namespace ws::FontCache
