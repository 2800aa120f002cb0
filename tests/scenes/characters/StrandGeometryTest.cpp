// The strand drawing: a ribbon whose width is its own, laid along the hanging curve, and styles
// that read as ringlets, a coil and a plait.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/SpriteMesh.h"
#include "scenes/characters/HairMeshes.h"
#include "scenes/characters/StrandGeometry.h"

namespace ws::characters {
namespace {

struct Drawn {
    std::vector<DrawVertex> v;
    std::vector<int> idx;
};

Drawn Draw(std::vector<Vec2> spine, StrandStyle style, float k, Color c = Color::FromBytes(0xF5, 0xC2, 0x42)) {
    StrandLook look;
    look.spine = std::move(spine);
    look.rootHalfWidth = 0.3f;
    look.color = c;
    look.frame = {style, k};
    Drawn d;
    BuildStrand(look, d.v, d.idx);
    return d;
}

std::vector<Vec2> Hanging(float length) { return {{0, 0}, {0, -length / 2}, {0, -length}}; }
// Out sideways, then bending down: an L.
std::vector<Vec2> Bent() { return {{0, 0}, {1, 0}, {1.5f, -0.2f}, {1.7f, -0.7f}, {1.7f, -1.5f}}; }

float Distance(Vec2 p, const std::vector<Vec2>& spine) {
    float best = 1e9f;
    const auto dense = SmoothSpine(spine, 200);
    for (Vec2 q : dense) best = std::min(best, (p - q).Length());
    return best;
}

TEST(StrandGeometry, WidthIsTheStrandsOwnAndLengthOnlyStretchesIt) {
    // The ribbon's rows come first, eight vertices across, outline to outline from 1 to 6; the
    // widest is just below the root.
    auto width = [](const Drawn& d) {
        float widest = 0, bottom = 0;
        for (size_t r = 0; r < 12 * 8 && r + 8 <= d.v.size(); r += 8)
            widest = std::max(widest, (d.v[r + 6].pos - d.v[r + 1].pos).Length());
        for (const DrawVertex& v : d.v) bottom = std::min(bottom, v.pos.y);
        return std::pair{widest, -bottom};
    };
    const auto [shortW, shortL] = width(Draw(Hanging(1), StrandStyle::Plain, 0));
    const auto [longW, longL] = width(Draw(Hanging(4), StrandStyle::Plain, 0));
    EXPECT_NEAR(shortW, longW, 1e-3f) << "grown hair gains length, not width";
    EXPECT_NEAR(longW, 0.6f, 0.01f);
    // The tip ends at the strand's length, give or take its soft edge.
    EXPECT_NEAR(shortL, 1, 0.03f);
    EXPECT_NEAR(longL, 4, 0.03f);
}

TEST(StrandGeometry, EveryStyleFollowsTheHangingCurve) {
    struct Case {
        StrandStyle style;
        float k;
    } cases[] = {{StrandStyle::Plain, 0}, {StrandStyle::Curl1, 1}, {StrandStyle::Curl2, 1}, {StrandStyle::Braid, 1},
                 {StrandStyle::Curl1, 0.4f}, {StrandStyle::Braid, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style) * 10 + c.k);
        const Drawn d = Draw(Bent(), c.style, c.k);
        ASSERT_FALSE(d.idx.empty());
        EXPECT_EQ(d.idx.size() % 3, 0u);
        for (int i : d.idx) ASSERT_LT(static_cast<size_t>(i), d.v.size());
        float far = 0;
        for (const DrawVertex& v : d.v) far = std::max(far, Distance(v.pos, Bent()));
        // Within a root width or so of the bones, wherever they hang.
        EXPECT_LT(far, 0.7f);
    }
}

TEST(StrandGeometry, StylesReadAsRingletsCoilAndPlait) {
    // Ringlets and the coil run back up on themselves; the plain strand never does.
    auto loops = [](const Drawn& d) {
        int back = 0;
        auto centre = [&](size_t row) { return (d.v[row * 8 + 3].pos.y + d.v[row * 8 + 4].pos.y) * 0.5f; };
        for (size_t r = 1; (r + 1) * 8 <= d.v.size(); ++r)
            if (centre(r) > centre(r - 1) + 1e-3f) ++back;
        return back;
    };
    EXPECT_EQ(loops(Draw(Hanging(0.7f), StrandStyle::Plain, 0)), 0);
    EXPECT_GT(loops(Draw(Hanging(3), StrandStyle::Curl1, 1)), 4);
    EXPECT_GT(loops(Draw(Hanging(3), StrandStyle::Curl2, 1)), 10);
    EXPECT_GT(loops(Draw(Hanging(3), StrandStyle::Curl2, 1)), loops(Draw(Hanging(3), StrandStyle::Curl1, 1)))
        << "the coil is the tighter curl";
    // The plait's lobes cross from side to side of the curve.
    const Drawn braid = Draw(Hanging(3), StrandStyle::Braid, 1);
    float left = 0, right = 0;
    for (const DrawVertex& v : braid.v) {
        left = std::min(left, v.pos.x);
        right = std::max(right, v.pos.x);
    }
    EXPECT_GT(right, 0.2f);
    EXPECT_LT(left, -0.2f);
}

TEST(StrandGeometry, ADyeColoursTheWholeStrandAndKeepsItsHighlight) {
    const Color dyes[] = {Color::FromBytes(0x2F, 0x2A, 0x33), Color::FromBytes(0xFF, 0x8F, 0xC7),
                          Color::FromBytes(0x3F, 0xC1, 0xB0)};
    for (const Color& dye : dyes) {
        const Drawn d = Draw(Hanging(2), StrandStyle::Plain, 0, dye);
        float lightest = 0;
        int off = 0;
        for (const DrawVertex& v : d.v) {
            if (v.a == 0) continue;
            lightest = std::max(lightest, (v.r + v.g + v.b) / (3 * 255.0f));
            // Every visible part is a shade of the dye: darker, or lifted toward white.
            const float dr = v.r / 255.0f - dye.r, dg = v.g / 255.0f - dye.g, db = v.b / 255.0f - dye.b;
            if (std::max({dr, dg, db}) > 0.02f && std::min({dr, dg, db}) < -0.02f &&
                std::abs(dr - dg) + std::abs(dg - db) > 0.35f)
                ++off;
        }
        const float mean = (dye.r + dye.g + dye.b) / 3;
        EXPECT_GT(lightest, mean + 0.2f * (1 - mean)) << "a highlight";
        EXPECT_EQ(off, 0);
    }
}

TEST(StrandGeometry, FrameNamesSayTheStyleAndHowFar) {
    const StrandShape shape;
    struct Case {
        StrandStyle style;
        int frame;
        float k;
    } cases[] = {{StrandStyle::Plain, 0, 0}, {StrandStyle::Curl1, 9, 1}, {StrandStyle::Curl2, 13, 1},
                 {StrandStyle::Braid, 14, 1}, {StrandStyle::Braid, 7, 0.5f}};
    for (const Case& c : cases) {
        const auto mesh = StyleFrame(shape, nullptr, c.style, c.frame);
        const StrandFrame f = FrameOf(mesh.get());
        EXPECT_EQ(f.style, c.frame == 0 ? StrandStyle::Plain : c.style) << mesh->name;
        EXPECT_NEAR(f.k, c.k, 1e-4f) << mesh->name;
    }
    SpriteMesh odd;
    odd.name = "curl2_x";
    EXPECT_EQ(FrameOf(&odd).style, StrandStyle::Plain);
    EXPECT_EQ(FrameOf(nullptr).style, StrandStyle::Plain);
}

}  // namespace
}  // namespace ws::characters
