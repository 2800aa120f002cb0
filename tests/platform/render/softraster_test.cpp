// Known pixels of the headless rasteriser, and its agreement with SDL's software renderer.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/render/SoftRaster.h"
#include "platform/render/Texture.h"

using namespace ws;

namespace {

// Opaque background in ARGB order. The SDL comparison clears its target to the same 0x10, 0x20,
// 0x30.
constexpr uint32_t kBack = 0xFF102030u;

// A W x H target inside a larger buffer, so writes outside it show up as changed guard pixels.
struct Canvas {
    // Guard pixels on each of the four sides.
    static constexpr int kGuard = 4;
    int w, h, stride;
    std::vector<uint32_t> buf;
    SoftRaster raster;
    // The stride counts pixels, and it is declared before the buffer because the buffer's size is
    // computed from it. A 16 x 16 canvas has a stride of 24 and 24 * 24 = 576 pixels.
    Canvas(int w_, int h_) : w(w_), h(h_), stride(w_ + 2 * kGuard), buf(static_cast<size_t>(stride) * (h_ + 2 * kGuard), kBack) {
        // The raster gets a pointer past the guard rows and columns, and a pitch in bytes. The
        // buffer must not be resized after this.
        raster.SetTarget(&buf[static_cast<size_t>(kGuard) * stride + kGuard], w, h, stride * 4);
    }
    // Alpha is forced to 0xFF, so probes compare colour alone and do not depend on what the raster
    // leaves in the top byte.
    uint32_t At(int x, int y) const { return buf[static_cast<size_t>(y + kGuard) * stride + x + kGuard] | 0xFF000000u; }
    // Compares guard pixels whole, alpha included, with the value they were filled with.
    bool GuardsUntouched() const {
        for (int y = -kGuard; y < h + kGuard; ++y)
            for (int x = -kGuard; x < w + kGuard; ++x)
                if ((x < 0 || y < 0 || x >= w || y >= h) && buf[static_cast<size_t>(y + kGuard) * stride + x + kGuard] != kBack)
                    return false;
        return true;
    }
};

// Splits an ARGB number into the vertex's r, g, b, a bytes. The defaults give an opaque white
// vertex at texture corner (0, 0).
DrawVertex V(float x, float y, float u = 0, float v = 0, uint32_t argb = 0xFFFFFFFFu) {
    return {{x, y}, {u, v}, uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
}

// An axis-aligned quad as DrawList::AddQuad splits it (the rectangle path).
void Quad(SoftRaster& r, const Texture* t, float x0, float y0, float x1, float y1, uint32_t argb) {
    // y grows downwards here, so y1 is the lower edge and takes v = 1. The two triangles share the
    // diagonal between vertices 1 and 3.
    const DrawVertex v[4] = {V(x0, y1, 0, 1, argb), V(x1, y1, 1, 1, argb), V(x1, y0, 1, 0, argb), V(x0, y0, 0, 0, argb)};
    const int idx[6] = {0, 1, 3, 1, 2, 3};
    r.Draw(t, v, 4, idx, 6);
}

// The texture is filled as RGBA bytes, unlike the ARGB numbers used for vertices and expected
// pixels.
std::shared_ptr<Texture> Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    auto t = std::make_shared<Texture>(w, h);
    for (size_t i = 0; i < t->pixels().size(); i += 4) {
        t->pixels()[i] = r;
        t->pixels()[i + 1] = g;
        t->pixels()[i + 2] = b;
        t->pixels()[i + 3] = a;
    }
    return t;
}

// 2 x 2 texels: red, green on top; blue, white below.
std::shared_ptr<Texture> Quadrants() {
    auto t = std::make_shared<Texture>(2, 2);
    const uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    std::copy(px, px + 16, t->pixels().begin());
    return t;
}

// Source over destination, where adding 127 before the division rounds to the nearest value. White
// over a channel of 16 at alpha 128: (255 * 128 + 16 * 127 + 127) / 255 = 136.
uint8_t Mix(int s, int d, int a) { return static_cast<uint8_t>((s * a + d * (255 - a) + 127) / 255); }
// Blends the three colour channels and returns an opaque pixel. The alpha comes from `a`; the top
// bytes of both colours are ignored.
uint32_t MixArgb(uint32_t s, uint32_t d, int a) {
    return 0xFF000000u | uint32_t{Mix(int(s >> 16 & 255), int(d >> 16 & 255), a)} << 16 |
           uint32_t{Mix(int(s >> 8 & 255), int(d >> 8 & 255), a)} << 8 | Mix(int(s & 255), int(d & 255), a);
}

TEST(SoftRaster, KnownPixels) {
    auto white = Solid(4, 4, 255, 255, 255, 255);
    auto glass = Solid(4, 4, 255, 255, 255, 128);
    auto quads = Quadrants();
    struct Probe {
        int x, y;
        uint32_t want;
    };
    // Each case draws on a canvas of its own, then checks pixels just inside and just outside the
    // edge that matters.
    struct Case {
        const char* what;
        std::function<void(SoftRaster&)> draw;
        std::vector<Probe> probes;
    } cases[] = {
        {"opaque quad covers pixel centres in [x0, x1) x [y0, y1)",
         [&](SoftRaster& r) { Quad(r, white.get(), 2, 2, 6, 5, 0xFFFFFFFFu); },
         {{2, 2, 0xFFFFFFFFu}, {5, 4, 0xFFFFFFFFu}, {6, 4, kBack}, {5, 5, kBack}, {1, 2, kBack}, {2, 1, kBack}}},
        {"half-transparent quad over another",
         [&](SoftRaster& r) {
             Quad(r, nullptr, 0, 0, 8, 8, 0xFF0000FFu);
             // Covers columns 4 to 11, so it overlaps the blue quad in 4 to 7. The probes at x =
             // 2, 5 and 9 see blue alone, glass over blue and glass over the background.
             Quad(r, glass.get(), 4, 0, 12, 8, 0xFFFFFFFFu);
         },
         {{2, 2, 0xFF0000FFu}, {5, 2, MixArgb(0xFFFFFF, 0x0000FF, 128)}, {9, 2, MixArgb(0xFFFFFF, kBack, 128)}}},
        {"vertex colour tints the texture",
         [&](SoftRaster& r) { Quad(r, white.get(), 0, 0, 4, 4, 0xFFFF8000u); },
         {{1, 1, 0xFFFF8000u}}},
        {"flat colour with alpha",
         [&](SoftRaster& r) { Quad(r, nullptr, 0, 0, 4, 4, 0x80FFFFFFu); },
         {{1, 1, MixArgb(0xFFFFFF, kBack, 128)}}},
        {"texture turned a quarter: u follows y, v follows x",
         [&](SoftRaster& r) {
             // Screen corners (0,0) (8,0) (8,8) (0,8) take texture corners bottom-left, top-left,
             // top-right, bottom-right: the picture turned clockwise.
             const DrawVertex v[4] = {V(0, 0, 0, 1), V(8, 0, 0, 0), V(8, 8, 1, 0), V(0, 8, 1, 1)};
             // The mapping is u = y / 8 and v = 1 - x / 8. Pixel (1, 1) has its centre at 1.5, so
             // u = 0.19 and v = 0.81, which is the lower left texel, blue. Pixel (6, 1) gives v =
             // 0.19 and so red.
             const int idx[6] = {0, 1, 2, 0, 2, 3};
             r.Draw(quads.get(), v, 4, idx, 6);
         },
         {{1, 1, 0xFF0000FFu}, {6, 1, 0xFFFF0000u}, {6, 6, 0xFF00FF00u}, {1, 6, 0xFFFFFFFFu}}},
        {"clip rect limits drawing",
         [&](SoftRaster& r) {
             // Position, then size: columns 3 to 6 and rows 3 to 4. The probes at (7, 4) and (3,
             // 5) are the first pixels beyond it.
             const SoftRaster::Rect clip{3, 3, 4, 2};
             r.SetClip(&clip);
             Quad(r, nullptr, 0, 0, 16, 16, 0xFF00FF00u);
             r.SetClip(nullptr);
         },
         {{3, 3, 0xFF00FF00u}, {6, 4, 0xFF00FF00u}, {7, 4, kBack}, {3, 5, kBack}, {2, 3, kBack}}},
        {"viewport offsets geometry and bounds it",
         [&](SoftRaster& r) {
             // The quad's corner (0, 0) lands on target pixel (4, 4), and its 16 pixels are cut to
             // the viewport's 4, so 4 to 7 are filled and (8, 8) is not.
             r.SetViewport({4, 4, 4, 4});
             Quad(r, nullptr, 0, 0, 16, 16, 0xFF00FF00u);
             r.SetViewport({0, 0, 16, 16});
         },
         {{4, 4, 0xFF00FF00u}, {7, 7, 0xFF00FF00u}, {8, 8, kBack}, {3, 4, kBack}}},
        {"triangle partly off the target",
         [&](SoftRaster& r) {
             // Two corners are far to the left and one far to the right of the target. At column
             // 15 the lower edge passes at y = 8 + 44.5 * 0.12 = 13.3, so row 8 is inside and row
             // 15 outside.
             const DrawVertex v[3] = {V(-40, -40, 0, 0, 0xFFFF0000u), V(60, 8, 0, 0, 0xFFFF0000u),
                                      V(-40, 20, 0, 0, 0xFFFF0000u)};
             const int idx[3] = {0, 1, 2};
             r.Draw(nullptr, v, 3, idx, 3);
         },
         {{0, 0, 0xFFFF0000u}, {15, 8, 0xFFFF0000u}, {15, 15, kBack}}},
        {"damaged input is skipped: NaN, bad index, texture without pixels",
         [&](SoftRaster& r) {
             const DrawVertex v[3] = {V(0, 0), V(std::nanf(""), 8), V(0, 8)};
             // One bad triangle has an index past the three vertices and the other a negative one.
             // Both must be dropped before any vertex is read through them.
             const int nanTri[3] = {0, 1, 2}, badIdx[6] = {0, 7, 2, -1, 0, 2};
             r.Draw(nullptr, v, 3, nanTri, 3);
             r.Draw(nullptr, v, 3, badIdx, 6);
             // The size still says 4 x 4 but there are no bytes behind it, so the raster cannot
             // rely on the size alone.
             Texture empty(4, 4);
             empty.pixels().clear();
             Quad(r, &empty, 0, 0, 8, 8, 0xFFFFFFFFu);
         },
         {{1, 4, kBack}, {4, 4, kBack}}},
    };
    for (const auto& c : cases) {
        // A new canvas for each case, so clips, viewports and pixels do not carry over.
        Canvas cv(16, 16);
        c.draw(cv.raster);
        for (const auto& p : c.probes)
            EXPECT_EQ(cv.At(p.x, p.y), p.want) << c.what << " at " << p.x << "," << p.y << std::hex;
        // Also checked for shapes that reach outside the target, where a missing clip would write
        // into the guards.
        EXPECT_TRUE(cv.GuardsUntouched()) << c.what;
    }
}

// A half-transparent hexagon fanned from an off-grid centre: every pixel is blended exactly once
// where triangles meet, and no centre inside is missed.
TEST(SoftRaster, SharedEdgesNeitherGapNorDoubleBlend) {
    Canvas cv(32, 32);
    // With a radius of 13 around this centre the hexagon stays between about 2 and 30, inside the
    // 32 x 32 canvas, so no edge is hidden by clipping.
    const float cx = 15.37f, cy = 16.21f;
    std::vector<DrawVertex> v{V(cx, cy, 0, 0, 0x80FFFFFFu)};
    std::vector<float> px, py;
    for (int k = 0; k < 6; ++k) {
        const float a = 0.3f + static_cast<float>(k) * 3.14159265f / 3;
        px.push_back(cx + 13 * std::cos(a));
        py.push_back(cy + 13 * std::sin(a));
        v.push_back(V(px.back(), py.back(), 0, 0, 0x80FFFFFFu));
    }
    std::vector<int> idx;
    // Each triangle joins the centre to two neighbouring corners. The modulo closes the fan: for k
    // = 5 it gives 0, 6, 1.
    for (int k = 0; k < 6; ++k) idx.insert(idx.end(), {0, 1 + k, 1 + (k + 1) % 6});
    cv.raster.Draw(nullptr, v.data(), v.size(), idx.data(), idx.size());
    // One blend turns the red channel from 16 to 136, and a second one would make it 196. A pixel
    // covered by two triangles is therefore neither of the two accepted values.
    const uint32_t once = MixArgb(0xFFFFFF, kBack, 128);
    int covered = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const uint32_t got = cv.At(x, y);
            ASSERT_TRUE(got == once || got == kBack) << "blended twice at " << x << "," << y;
            // Centres clearly inside the hexagon must be covered.
            bool inside = true;
            // The cross product divided by the edge's length is the distance of the pixel centre
            // from that edge, positive towards the inside because the corners run in order of
            // rising angle. The 0.01 margin leaves out centres almost on the outline, where
            // rounding may decide either way.
            for (int k = 0; k < 6; ++k) {
                const int j = (k + 1) % 6;
                const float ex = px[j] - px[k], ey = py[j] - py[k];
                const float cross = ex * (static_cast<float>(y) + 0.5f - py[k]) - ey * (static_cast<float>(x) + 0.5f - px[k]);
                inside = inside && cross / std::hypot(ex, ey) > 0.01f;
            }
            if (inside) {
                EXPECT_EQ(got, once) << "gap at " << x << "," << y;
            }
            covered += got == once;
        }
    // The hexagon's area is about 2.6 * 13 * 13 = 439 pixels, so this fails if most of it was not
    // drawn.
    EXPECT_GT(covered, 300);
}

// The rectangle shortcut covers exactly what two separately drawn triangles cover.
TEST(SoftRaster, RectangleShortcutMatchesTriangles) {
    // Chosen around pixel centres: x1 = 9.5 falls on one and leaves column 9 out, while y0 = 1.5
    // falls on one and takes row 1 in. The covered area is columns 2 to 8 and rows 1 to 6.
    const float x0 = 2.3f, y0 = 1.5f, x1 = 9.5f, y1 = 7.49f;
    Canvas rect(12, 12), tris(12, 12);
    // Half-transparent, so a pixel blended twice along the diagonal would differ between the two
    // canvases.
    Quad(rect.raster, nullptr, x0, y0, x1, y1, 0x80FF0000u);
    const DrawVertex v[4] = {V(x0, y1, 0, 0, 0x80FF0000u), V(x1, y1, 0, 0, 0x80FF0000u),
                             V(x1, y0, 0, 0, 0x80FF0000u), V(x0, y0, 0, 0, 0x80FF0000u)};
    const int a[3] = {0, 1, 3}, b[3] = {1, 2, 3};
    // The triangles go in by separate calls, so the raster cannot recognise them as a rectangle.
    tris.raster.Draw(nullptr, v, 4, a, 3);
    tris.raster.Draw(nullptr, v, 4, b, 3);
    // The counters prove that the two canvases took different paths. Without them, equal buffers
    // would say little.
    EXPECT_EQ(rect.raster.rectsDrawn(), 1u);
    EXPECT_EQ(tris.raster.trianglesDrawn(), 2u);
    EXPECT_EQ(rect.buf, tris.buf);
}

// The same small scene through SDL's software renderer and through ours.
TEST(SoftRaster, LooksLikeSdlSoftwareRenderer) {
    constexpr int W = 96, H = 96;
    auto checker = std::make_shared<Texture>(8, 8);
    for (int i = 0; i < 64; ++i) {
        uint8_t* p = &checker->pixels()[static_cast<size_t>(i) * 4];
        // Squares of 2 x 2 texels, alternating in both directions.
        const bool dark = ((i % 8) / 2 + (i / 8) / 2) % 2;
        p[0] = dark ? 40 : 250;
        p[1] = dark ? 90 : 200;
        p[2] = static_cast<uint8_t>(i * 4);
        // Each fifth texel is partly transparent, so the scene mixes blended and opaque texels
        // within a row.
        p[3] = i % 5 == 0 ? 100 : 255;
    }
    // The texture pointer does not own: the checker and the ramp are local to the test and outlive
    // the scene.
    struct Item {
        const Texture* tex;
        std::vector<DrawVertex> v;
        std::vector<int> idx;
    };
    std::vector<Item> scene;
    auto quadItem = [&](const Texture* t, float x0, float y0, float x1, float y1, uint32_t c) {
        scene.push_back({t,
                         {V(x0, y1, 0, 1, c), V(x1, y1, 1, 1, c), V(x1, y0, 1, 0, c), V(x0, y0, 0, 0, c)},
                         {0, 1, 3, 1, 2, 3}});
    };
    quadItem(nullptr, 4, 4, 60, 40, 0xFF3060C0u);
    quadItem(checker.get(), 10, 10, 74, 74, 0xFFFFFFFFu);
    // Here the vertex alpha 0xA0 is combined with the texture's own alpha, and the colour tints it
    // too.
    quadItem(checker.get(), 40, 30, 90, 60, 0xA0FFC080u);
    // A turned, tinted textured square and a shaded triangle. SDL's triangle sampler drifts by up
    // to a texel on turned textures (ours follows the exact mapping, see KnownPixels), so the
    // turned square wears a smooth picture that shows the drift only as small differences.
    auto ramp = std::make_shared<Texture>(16, 16);
    for (int i = 0; i < 256; ++i) {
        uint8_t* p = &ramp->pixels()[static_cast<size_t>(i) * 4];
        // Red rises by 8 per column from 60 to 180, and green does the same per row. A sample that
        // is one texel off therefore changes a channel by just 8 before tinting.
        p[0] = static_cast<uint8_t>(60 + i % 16 * 8);
        p[1] = static_cast<uint8_t>(60 + i / 16 * 8);
        p[2] = 128;
        p[3] = 255;
    }
    // Centre, half side, and the half side turned by 0.5 radians. The corners stay between about 7
    // and 89, inside the 96-pixel target.
    const float c = 48, s = 30, ca = std::cos(0.5f) * s, sa = std::sin(0.5f) * s;
    scene.push_back({ramp.get(),
                     {V(c - ca + sa, c - sa - ca, 0, 0, 0xFFFFE0C0u), V(c + ca + sa, c + sa - ca, 1, 0, 0xFFFFE0C0u),
                      V(c + ca - sa, c + sa + ca, 1, 1, 0xFFFFE0C0u), V(c - ca - sa, c - sa + ca, 0, 1, 0xFFFFE0C0u)},
                     {0, 1, 2, 0, 2, 3}});
    // The corners differ in colour and the green one is half transparent, so both colour and alpha
    // have to be interpolated.
    scene.push_back({nullptr, {V(5, 90, 0, 0, 0xFFFF0000u), V(50, 60, 0, 0, 0x8000FF00u), V(90, 92, 0, 0, 0xFF0000FFu)},
                     {0, 1, 2}});

    // This format has no alpha channel, which is why the comparison below reads just the lower 24
    // bits.
    SDL_Surface* sdlTarget = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(sdlTarget);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(sdlTarget);
    ASSERT_TRUE(sdl);
    SDL_SetRenderDrawColor(sdl, 0x10, 0x20, 0x30, 255);
    SDL_RenderClear(sdl);
    auto upload = [&](const Texture& t) {
        // RGBA32 means the bytes r, g, b, a in memory order on any machine, which is how Texture
        // stores them.
        SDL_Texture* st = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
        if (st) {
            SDL_UpdateTexture(st, nullptr, t.pixels().data(), t.width() * 4);
            SDL_SetTextureBlendMode(st, SDL_BLENDMODE_BLEND);
        }
        return st;
    };
    SDL_Texture* sdlChecker = upload(*checker);
    SDL_Texture* sdlRamp = upload(*ramp);
    ASSERT_TRUE(sdlChecker && sdlRamp);
    // Applies to the items without a texture. The textured ones use the blend mode set on their
    // texture in `upload`.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    for (const auto& it : scene) {
        const DrawVertex* v = it.v.data();
        // SDL reads position, colour and uv straight out of DrawVertex through the strides. This
        // needs pos and uv to be two floats each, and r, g, b, a to be adjacent bytes in that
        // order, as in SDL_Color.
        SDL_RenderGeometryRaw(sdl, !it.tex ? nullptr : it.tex == checker.get() ? sdlChecker : sdlRamp, &v->pos.x, sizeof(DrawVertex),
                              reinterpret_cast<const SDL_Color*>(&v->r), sizeof(DrawVertex), &v->uv.x,
                              sizeof(DrawVertex), static_cast<int>(it.v.size()), it.idx.data(),
                              static_cast<int>(it.idx.size()), sizeof(int));
    }
    // SDL may hold drawing commands back in a queue, so they must be flushed before the surface's
    // pixels are read.
    SDL_RenderFlush(sdl);

    Canvas ours(W, H);
    for (const auto& it : scene) ours.raster.Draw(it.tex, it.v.data(), it.v.size(), it.idx.data(), it.idx.size());

    double diff = 0;
    for (int y = 0; y < H; ++y) {
        // The pitch is in bytes and may be more than W * 4, so each row's start is computed from
        // it.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(sdlTarget->pixels) + y * sdlTarget->pitch);
        for (int x = 0; x < W; ++x)
            for (int sh = 0; sh < 24; sh += 8)
                diff += std::abs(static_cast<int>(row[x] >> sh & 255) - static_cast<int>(ours.At(x, y) >> sh & 255));
    }
    // The mean is over 96 * 96 * 3 = 27648 channel values. It tolerates small differences along
    // edges and in sampling; exact values are the business of KnownPixels.
    const double mean = diff / (W * H * 3.0);
    EXPECT_LT(mean, 2.0) << "mean absolute difference per channel";
    // The textures belong to the renderer and the renderer draws into the surface, so they are
    // released in that order.
    SDL_DestroyTexture(sdlChecker);
    SDL_DestroyTexture(sdlRamp);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(sdlTarget);
}

}  // namespace
