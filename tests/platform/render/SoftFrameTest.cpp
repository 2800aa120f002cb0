// A frame drawn in bands on several threads, or begun from a kept backdrop, is byte for byte the
// frame one thread draws layer by layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "platform/render/SoftFrame.h"
#include "platform/render/Texture.h"

using namespace ws;

namespace {

// Random texels from the caller's generator, so a fixed seed gives the same picture again. For
// RGBA32 the alpha of each third row is then overwritten: rows 0, 6, 12 become opaque and rows 3,
// 9, 15 clear, while the rows between keep mixed alpha. RGB24 has no alpha byte and is left as
// noise.
std::shared_ptr<Texture> Noise(int w, int h, Texture::Format f, std::mt19937& rng) {
    auto t = std::make_shared<Texture>(w, h, f);
    for (auto& b : t->pixels()) b = static_cast<uint8_t>(rng());
    // Whole rows of opaque and of clear texels, so the four-pixel shortcuts run too.
    if (f == Texture::Format::RGBA32)
        for (int y = 0; y < h; y += 3)
            for (int x = 0; x < w; ++x) t->pixels()[(static_cast<size_t>(y) * w + x) * 4 + 3] = y % 2 ? 0 : 255;
    return t;
}

// A long mesh (as hair is) down the target: rectangles drawn as pairs of triangles with stray
// triangles between them, so that pairs fall across every place a run of it could be cut; a few
// triangles with indices outside the mesh. change 1 moves a vertex halfway along it, 2 stretches
// the triangle halfway along it to a corner at the top (the same counts, other pixels).
void Mesh(DrawList& list, Texture* tex, int w, int h, std::mt19937& rng, int change = 0) {
    std::uniform_real_distribution<float> x(-0.1f * w, 1.1f * w), unit(0, 1);
    std::vector<DrawVertex> v;
    std::vector<int> idx;
    const uint8_t shade = static_cast<uint8_t>(rng());
    for (float y = -10; y < h + 10; y += 7) {
        const int at = static_cast<int>(v.size());
        const float x0 = x(rng), x1 = x0 + 3 + 0.7f * w * unit(rng), y1 = y + 5 + 4 * unit(rng);
        const float u0 = unit(rng), u1 = unit(rng);
        for (Vec2 p : {Vec2{x0, y}, Vec2{x1, y}, Vec2{x1, y1}, Vec2{x0, y1}})
            v.push_back({p, {p.x == x0 ? u0 : u1, p.y == y ? 0.2f : 0.8f}, 255, shade, 90, 200});
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(at + k);
        if (rng() % 3 == 0) {
            v.push_back({{x(rng), y + 9}, {unit(rng), unit(rng)}, 30, 200, shade, 255});
            for (int k : {0, 2, 4}) idx.push_back(at + k);
        }
        if (rng() % 17 == 0)
            for (int k : {0, 1, 1000}) idx.push_back(at + k);
    }
    if (change == 1) v[v.size() / 2].pos.x += 6;
    const auto half = idx.begin() + static_cast<std::ptrdiff_t>(idx.size() / 6 * 3);
    if (change == 2) half[0] = static_cast<int>(v.size()) - 5;  // stretched to a corner at the top
    list.Add(DrawPass::Overlay, 0, 0, tex, v.data(), static_cast<uint32_t>(v.size()), idx.data(),
             static_cast<uint32_t>(idx.size()));
}

// Triangles, rectangles (quads as the draw list splits them), long meshes, varying and flat colour, some
// clipped, some far off or degenerate, all in viewport pixels.
void Soup(DrawList& list, const std::vector<Texture*>& textures, int w, int h, std::mt19937& rng) {
    std::uniform_real_distribution<float> x(-0.2f * w, 1.2f * w), y(-0.2f * h, 1.2f * h), size(1, 0.6f * h),
        unit(0, 1);
    auto colour = [&] { return Color::FromBytes(rng() % 256, rng() % 256, rng() % 256, rng() % 3 ? 255 : rng() % 256); };
    for (int i = 0; i < 400; ++i) {
        Texture* tex = textures[rng() % textures.size()];
        if (i % 60 == 0) {
            Mesh(list, tex, w, h, rng);
            continue;
        }
        const int kind = static_cast<int>(rng() % 4);
        if (kind == 3 && i % 5 == 0) list.SetClip(x(rng), y(rng), size(rng), size(rng));
        else if (i % 7 == 0) list.ClearClip();
        if (kind == 0) {
            const float x0 = x(rng), y0 = y(rng), s = size(rng);
            const Vec2 c[4] = {{x0, y0}, {x0 + s, y0}, {x0 + s, y0 + 0.7f * s}, {x0, y0 + 0.7f * s}};
            list.AddQuad(DrawPass::Overlay, 0, 0, tex, c, {unit(rng), unit(rng)}, {unit(rng), unit(rng)}, colour());
        } else {
            DrawVertex v[3];
            for (auto& p : v) {
                const Color c = colour();
                p = {{x(rng), y(rng)}, {unit(rng), unit(rng)}, c.R8(), c.G8(), c.B8(), c.A8()};
            }
            if (kind == 1) v[1] = v[0];  // no area
            if (kind == 2) v[2].pos.y = v[1].pos.y;  // a flat edge, often on a band's border
            const int idx[3] = {0, 1, 2};
            list.Add(DrawPass::Overlay, 0, 0, tex, v, 3, idx, 3);
        }
    }
}

// Draws the list into a fresh buffer and returns it, with the count of drawn pixels in `pixels`,
// which must not be null. The odd starting fill is the same for each call, so a pixel that one run
// writes and another leaves alone shows up as a difference.
std::vector<uint32_t> Drawn(const DrawList& list, int threads, int w, int h, SoftRaster::Rect vp, size_t* pixels) {
    std::vector<uint32_t> out(static_cast<size_t>(w) * h, 0xDEADBEEFu);
    SoftFrame frame(threads);
    frame.Draw({out.data(), w, h, w * 4}, {vp, 10, 20, 30, true}, list);
    *pixels = frame.counts().pixels;
    return out;
}

TEST(SoftFrame, BandsOnThreadsDrawTheBytesOfOneThread) {
    struct Case {
        const char* what;
        int w, h;
        SoftRaster::Rect viewport;
    } cases[] = {
        {"full target", 540, 960, {0, 0, 540, 960}},
        {"rows that no band count divides", 203, 517, {0, 0, 203, 517}},
        {"letterboxed: bars above and below", 300, 700, {0, 60, 300, 533}},
        {"letterboxed: bars at the sides", 500, 400, {30, 0, 440, 400}},
        {"fewer rows than bands", 64, 5, {0, 0, 64, 5}},
    };
    for (const Case& c : cases) {
        // Reseeding makes each case independent of the ones before it.
        std::mt19937 rng(12345);
        auto rgba = Noise(37, 23, Texture::Format::RGBA32, rng);
        auto rgb = Noise(16, 64, Texture::Format::RGB24, rng);
        DrawList list;
        // The null entry stands for flat colour. The list is given raw pointers, so both textures
        // have to live until the last draw below.
        Soup(list, {nullptr, rgba.get(), rgb.get()}, c.viewport.w, c.viewport.h, rng);
        list.Sort();
        size_t onePixels = 0;
        // The single-threaded frame is the reference. The other thread counts draw this very list,
        // so the comparison does not depend on which shapes the generator produced.
        const auto one = Drawn(list, 1, c.w, c.h, c.viewport, &onePixels);
        for (int threads : {2, 3, 8}) {
            size_t pixels = 0;
            const auto many = Drawn(list, threads, c.w, c.h, c.viewport, &pixels);
            EXPECT_EQ(std::memcmp(one.data(), many.data(), one.size() * 4), 0) << c.what << ", " << threads << " threads";
            // The count catches what the bytes may hide: an opaque pixel drawn by two bands looks
            // right but is counted twice.
            EXPECT_EQ(pixels, onePixels) << c.what << ", " << threads << " threads";
        }
        // Two frames with no shapes in them would also match, so the reference must have drawn
        // something.
        EXPECT_GT(onePixels, 0u) << c.what;
    }
}

TEST(SoftFrame, ReusedAcrossFramesAndSkipsTheWorldWithoutACamera) {
    std::mt19937 rng(7);
    DrawList list;
    const Vec2 c[4] = {{0, 0}, {50, 0}, {50, 50}, {0, 50}};
    list.AddQuad(DrawPass::World, 0, 0, nullptr, c, {0, 0}, {1, 1}, Color::FromBytes(255, 0, 0));
    list.Sort();
    std::vector<uint32_t> px(100 * 100);
    SoftFrame frame(4);
    // Round 1 has no camera and rounds 0 and 2 have one, so the same frame object has to drop the
    // world and then bring it back.
    for (int round = 0; round < 3; ++round) {
        // Cleared to zero so that pixels left from the round before cannot satisfy the checks.
        std::fill(px.begin(), px.end(), 0u);
        frame.Draw({px.data(), 100, 100, 400}, {{0, 0, 100, 100}, 1, 2, 3, round != 1}, list);
        const uint32_t want = round != 1 ? 0xFFFF0000u : 0xFF010203u;
        // The alpha byte is forced to 0xFF on the drawn side, so the check compares colour alone.
        // (10, 10) is inside the 50 x 50 square: red with a camera, the background 1, 2, 3
        // without.
        EXPECT_EQ(px[10 * 100 + 10] | 0xFF000000u, want) << "round " << round;
        EXPECT_EQ(px[90 * 100 + 90] | 0xFF000000u, 0xFF010203u) << "round " << round;
        // The counts belong to one frame: 1, 0, 1 over the rounds, not a running total.
        EXPECT_EQ(frame.counts().items, round != 1 ? 1u : 0u);
    }
}

// What a frame draws in the kept-backdrop test: an opaque picture over all but a strip of the
// background, a few more leading layers (one a long mesh, kept in runs), then a soup that changes
// every frame.
struct Layers {
    Texture* backdrop;
    Texture* art;
    float step = 0;  // moves the second layer
    bool extraFirst = false;
    int meshChange = 0;
    void Build(DrawList& list, int w, int h, int frame) const {
        list.Clear();
        if (extraFirst) {
            const Vec2 c[4] = {{5, 5}, {40, 5}, {40, 30}, {5, 30}};
            list.AddQuad(DrawPass::Overlay, -3, 0, nullptr, c, {0, 0}, {1, 1}, Color::FromBytes(9, 200, 9));
        }
        const Vec2 full[4] = {{0, 0}, {float(w), 0}, {float(w), float(h - 8)}, {0, float(h - 8)}};
        list.AddQuad(DrawPass::Overlay, -2, 0, backdrop, full, {0, 0}, {1, 1}, Color::White());
        const Vec2 c[4] = {{20 + step, 30}, {float(w) / 2 + step, 40}, {float(w) / 2, float(h) / 2}, {10, float(h) / 3}};
        list.AddQuad(DrawPass::Overlay, -1, 0, art, c, {0, 0}, {1, 1}, Color::FromBytes(255, 255, 255, 180));
        std::mt19937 meshRng(7);
        Mesh(list, art, w, h, meshRng, meshChange);
        std::mt19937 rng(100 + frame);
        std::vector<Texture*> textures = {nullptr, art};
        Soup(list, textures, w, h / 3, rng);  // the lower part: the kept layers show above it
        list.Sort();
    }
};

TEST(SoftFrame, KeptBackdropFramesAreTheBytesOfDrawingEveryLayer) {
    const int w = 240, h = 300;
    std::mt19937 rng(3);
    auto backdrop = Noise(60, 75, Texture::Format::RGB24, rng);
    auto art = Noise(37, 23, Texture::Format::RGBA32, rng);
    Layers layers{backdrop.get(), art.get()};
    SoftFrame::View view{{0, 0, w, h - 20}, 10, 20, 30, true};
    // Each step changes something under the kept layers (or nothing), then two frames are drawn.
    struct Step {
        const char* what;
        void (*change)(Layers&, SoftFrame::View&);
    } steps[] = {
        {"first frames", [](Layers&, SoftFrame::View&) {}},
        {"the backdrop's pixels changed in place",
         [](Layers& l, SoftFrame::View&) {
             for (size_t i = 0; i < l.backdrop->pixels().size(); i += 7) l.backdrop->pixels()[i] ^= 0x5A;
             l.backdrop->Apply();
         }},
        {"a kept layer moved", [](Layers& l, SoftFrame::View&) { l.step = 13; }},
        {"the kept art's pixels changed in place",
         [](Layers& l, SoftFrame::View&) {
             l.art->pixels()[100] ^= 0xFF;
             l.art->Apply();
         }},
        {"a triangle of a later run of the kept mesh stretched", [](Layers& l, SoftFrame::View&) { l.meshChange = 2; }},
        {"a vertex halfway along the kept mesh moved", [](Layers& l, SoftFrame::View&) { l.meshChange = 1; }},
        {"a layer put before the kept ones", [](Layers& l, SoftFrame::View&) { l.extraFirst = true; }},
        {"the background colour", [](Layers&, SoftFrame::View& v) { v.r = 200; }},
        {"the viewport moved in the target", [](Layers&, SoftFrame::View& v) { v.viewport.y = 20; }},
        {"a smaller viewport", [](Layers&, SoftFrame::View& v) { v.viewport = {10, 30, 200, 250}; }},
    };
    SoftFrame kept1(1, true), kept3(3, true);
    std::vector<uint32_t> plain(static_cast<size_t>(w) * h), a(plain.size()), b(plain.size());
    DrawList list;
    int frame = 0;
    for (const Step& step : steps) {
        step.change(layers, view);
        for (int again = 0; again < 5; ++again, ++frame) {
            layers.Build(list, view.viewport.w, view.viewport.h, frame);
            SoftFrame(1).Draw({plain.data(), w, h, w * 4}, view, list);
            std::fill(a.begin(), a.end(), 0xDEADBEEFu);  // the target is not trusted between frames
            kept1.Draw({a.data(), w, h, w * 4}, view, list);
            kept3.Draw({b.data(), w, h, w * 4}, view, list);
            EXPECT_EQ(std::memcmp(plain.data(), a.data(), a.size() * 4), 0) << step.what << ", frame " << again;
            EXPECT_EQ(std::memcmp(plain.data(), b.data(), b.size() * 4), 0) << step.what << ", frame " << again << ", 3 threads";
        }
        // A few frames after a change the unchanged lead comes from the kept picture again.
        EXPECT_GE(kept3.counts().kept, 2u) << step.what;
    }
}

}  // namespace
