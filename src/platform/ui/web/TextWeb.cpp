/*
 * Rasterises text with stb_truetype, straight into a texture's pixels. Raster gets the font from
 * OpenFont, which reads the file on first need and keeps it in one shared FontState, then works in
 * two passes: the first decodes UTF-8 and sorts glyphs into lines with their widths, the second
 * stamps each glyph's coverage into the alpha channel. The FontCache functions change or forget
 * that shared state, and the next Raster that needs the font opens it again.
 */
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/FontCache.h"
#include "platform/ui/Text.h"

#define STB_TRUETYPE_IMPLEMENTATION
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#pragma clang diagnostic ignored "-Wsign-compare"
#include <stb/stb_truetype.h>
#pragma clang diagnostic pop

namespace ws {
namespace {

constexpr const char* kBundledFont = "fonts/Rounded.ttf";
constexpr size_t kMaxFontBytes = size_t{16} << 20;

// At most one of ready and failed is set; with neither, the file has yet to be tried. info points
// into bytes, so the two must be replaced together.
struct FontState {
    std::string path;    // empty: the bundled font
    std::string opened;  // the file `bytes` came from
    std::string bytes;
    stbtt_fontinfo info{};
    bool ready = false;
    bool failed = false;
};

FontState& fontState() {
    static FontState s;
    return s;
}

// Returns the current font, or null if it cannot be opened. The pointer leads into the shared
// state, so it is good only until the path changes or Clear is called. A failure is remembered, so
// the file is read and the error logged once, not for every text.
const stbtt_fontinfo* OpenFont() {
    FontState& s = fontState();
    // Also true after SetPath or Clear, which blank `opened` to force a fresh read.
    if (std::string path = FontCache::Path(); path != s.opened) {
        s = FontState{s.path, path, {}, {}, false, false};
    }
    if (s.failed) return nullptr;
    if (s.ready) return &s.info;
    auto bytes = Files::Read(s.opened, kMaxFontBytes);
    const auto* data = bytes ? reinterpret_cast<const unsigned char*>(bytes->data()) : nullptr;
    // The read is tested first because data is null when it failed, and stb would read through it.
    if (!bytes || stbtt_GetNumberOfFonts(data) < 1 || !stbtt_InitFont(&s.info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
        Log::Error("Text: cannot open the font " + s.opened + "; texts are not drawn");
        s.failed = true;
        return nullptr;
    }
    s.bytes = std::move(*bytes);
    // The font keeps pointing into its bytes: initialise again on the moved copy.
    stbtt_InitFont(&s.info, reinterpret_cast<const unsigned char*>(s.bytes.data()), 0);
    s.ready = true;
    return &s.info;
}

// One code point from UTF-8; a damaged sequence reads as U+FFFD and moves on a byte.
uint32_t NextCodePoint(const std::string& t, size_t& i) {
    // The top bits of the lead byte give the number of bytes that follow. For C3 A9, C3 >> 5 is 6,
    // so one follows; C3 & 1F leaves 3, and (3 << 6) | 29 hex makes E9, which is é.
    const auto c = static_cast<unsigned char>(t[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= t.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return extra == 0 ? c : 0xFFFD;
    }
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(t[i + k]);
        // Only the lead byte is skipped, so the byte that broke the sequence is read again as a
        // start: C3 41 gives U+FFFD and then 'A'.
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += 1 + extra;
    return cp;
}

struct Glyph {
    uint32_t cp;
    float advance;
};

}  // namespace

namespace FontCache {
void SetPath(std::string path) {
    FontState& s = fontState();
    // Setting the same path again keeps the opened font.
    if (path == s.path) return;
    s = FontState{std::move(path), {}, {}, {}, false, false};
}
std::string Path() {
    const FontState& s = fontState();
    return s.path.empty() ? Assets::Path(kBundledFont) : s.path;
}
// This backend has no SDL_ttf font to hand out; Raster uses OpenFont instead.
TTF_Font* Get(int) { return nullptr; }
void Clear() {
    FontState& s = fontState();
    // Keeps the chosen path but drops the bytes and any remembered failure, so the next use tries
    // the file again.
    s = FontState{s.path, {}, {}, {}, false, false};
}
}  // namespace FontCache

// White glyphs with coverage in alpha, lines broken at '\n' and, with a wrap width, at the last
// space that fits (a word longer than the line is broken where it overflows).
bool Text::Raster(int pixelSize, int wrapWidth) {
    BeginRaster(pixelSize, wrapWidth);
    if (text_.empty()) return false;
    const stbtt_fontinfo* font = OpenFont();
    if (!font) return false;
    ++rasterCount_;
    const float scale = stbtt_ScaleForMappingEmToPixels(font, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(font, &ascent, &descent, &gap);
    // descent is negative in stb's metrics, so subtracting it adds the depth below the baseline.
    const int lineSkip = static_cast<int>(std::lround((ascent - descent + gap) * scale));
    const int baseline = static_cast<int>(std::lround(ascent * scale));

    std::vector<std::vector<Glyph>> lines(1);
    std::vector<float> widths(1, 0.0f);
    // Index of the last space within the current line; SIZE_MAX when it has none.
    size_t lastSpace = SIZE_MAX;
    for (size_t i = 0; i < text_.size();) {
        const uint32_t cp = NextCodePoint(text_, i);
        if (cp == '\n') {
            lines.emplace_back();
            widths.push_back(0);
            lastSpace = SIZE_MAX;
            continue;
        }
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(font, static_cast<int>(cp), &adv, &lsb);
        const float a = adv * scale;
        auto& line = lines.back();
        // A space never starts a new line but hangs past the edge, and an empty line takes its
        // first glyph however wide, so every line makes progress. With width 100 and glyphs of 20,
        // "ab cdef" overflows at e: "cd" is carried down, the space is dropped, and the lines
        // become "ab" and "cdef".
        if (wrapWidth > 0 && widths.back() + a > static_cast<float>(wrapWidth) && !line.empty() && cp != ' ') {
            std::vector<Glyph> carry;
            if (lastSpace != SIZE_MAX) {
                carry.assign(line.begin() + static_cast<long>(lastSpace) + 1, line.end());
                line.resize(lastSpace);
            }
            float lw = 0;
            for (const auto& g : line) lw += g.advance;
            widths.back() = lw;
            float cw = 0;
            for (const auto& g : carry) cw += g.advance;
            lines.push_back(std::move(carry));
            widths.push_back(cw);
            lastSpace = SIZE_MAX;
        }
        // Goes through lines.back() because the push_back above may have moved the lines and left
        // `line` dangling. The index is taken before the glyph is added, so it is the space's own.
        if (cp == ' ') lastSpace = lines.back().size();
        lines.back().push_back({cp, a});
        widths.back() += a;
    }
    float maxWidth = 0;
    for (float w : widths) maxWidth = std::max(maxWidth, w);
    // A wrapped block takes the full wrap width, so its lines are aligned within that; an
    // unwrapped one is as wide as its widest line, rounded up.
    const int w = wrapWidth > 0 ? wrapWidth : std::max(1, static_cast<int>(std::ceil(maxWidth)));
    const int h = std::max(1, lineSkip * static_cast<int>(lines.size()));
    if (maxWidth <= 0) return false;  // nothing printable
    auto tex = std::make_shared<Texture>(w, h);
    auto& px = tex->pixels();
    for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255, px[i + 3] = 0;
    std::vector<unsigned char> cover;
    for (size_t li = 0; li < lines.size(); ++li) {
        // For a 120 pixel line in a 200 pixel picture x starts at 0, 40 or 80. Hanging spaces can
        // make it negative, which the clipping below allows for.
        float x = cachedAlign_ == 0 ? 0 : cachedAlign_ == 1 ? (w - widths[li]) * 0.5f : w - widths[li];
        const int y = baseline + lineSkip * static_cast<int>(li);
        for (const auto& g : lines[li]) {
            int x0, y0, x1, y1;
            // The pen's fraction goes into the glyph's shape and its whole part into the position:
            // at 10.3 the glyph is drawn shifted by 0.3 and placed from pixel 10.
            const float shift = x - std::floor(x);
            stbtt_GetCodepointBitmapBoxSubpixel(font, static_cast<int>(g.cp), scale, scale, shift, 0, &x0, &y0, &x1, &y1);
            const int gw = x1 - x0, gh = y1 - y0;
            if (gw > 0 && gh > 0) {
                cover.assign(static_cast<size_t>(gw) * gh, 0);
                stbtt_MakeCodepointBitmapSubpixel(font, cover.data(), gw, gh, gw, scale, scale, shift, 0,
                                                  static_cast<int>(g.cp));
                const int ox = static_cast<int>(std::floor(x)) + x0, oy = y + y0;
                for (int yy = 0; yy < gh; ++yy) {
                    if (oy + yy < 0 || oy + yy >= h) continue;
                    for (int xx = 0; xx < gw; ++xx) {
                        if (ox + xx < 0 || ox + xx >= w) continue;
                        uint8_t& a = px[(static_cast<size_t>(oy + yy) * w + ox + xx) * 4 + 3];
                        // Neighbouring glyph boxes can overlap, so coverage adds up and stops at
                        // 255 rather than wrapping round.
                        a = static_cast<uint8_t>(std::min(255, a + cover[static_cast<size_t>(yy) * gw + xx]));
                    }
                }
            }
            x += g.advance;
        }
    }
    tex->Apply();
    cache_ = std::move(tex);
    return true;
}

}  // namespace ws
