/*
 * Tests filled images in two stages: first the bare shape in the unit square, then an Image drawn
 * through a canvas. The shape is measured by its area and by one point it has to cover, since the
 * area alone would pass a fill growing from the wrong side. The drawn image is checked by its
 * vertex positions in screen pixels and its alpha.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageFill.h"

using namespace ws;

namespace {

using FM = Image::FillMethod;

TEST(ImageFill, AreaAndExtentByMethodOriginAndAmount) {
    struct Case {
        const char* what;
        Image::Type type;
        FM method;
        // Read according to the method: horizontal fills start left for 0 and right for 1,
        // vertical ones at the bottom for 0 and the top for 1. A radial fill starts at the bottom
        // for 0 and at the top for 2.
        int origin;
        bool clockwise;
        float amount;
        float area;
        Vec2 probe;  // a point that must be covered (unit square), or (-1,-1)
    } const cases[] = {
        {"simple ignores the amount", Image::Type::Simple, FM::Horizontal, 0, true, 0.2f, 1.0f, {0.9f, 0.9f}},
        {"horizontal half from the left", Image::Type::Filled, FM::Horizontal, 0, true, 0.5f, 0.5f, {0.25f, 0.5f}},
        {"horizontal half from the right", Image::Type::Filled, FM::Horizontal, 1, true, 0.5f, 0.5f, {0.75f, 0.5f}},
        {"vertical quarter from the bottom", Image::Type::Filled, FM::Vertical, 0, true, 0.25f, 0.25f, {0.5f, 0.1f}},
        {"vertical quarter from the top", Image::Type::Filled, FM::Vertical, 1, true, 0.25f, 0.25f, {0.5f, 0.9f}},
        {"radial quarter, bottom, clockwise", Image::Type::Filled, FM::Radial360, 0, true, 0.25f, 0.25f, {0.1f, 0.1f}},
        {"radial quarter, bottom, counter-clockwise", Image::Type::Filled, FM::Radial360, 0, false, 0.25f, 0.25f, {0.9f, 0.1f}},
        {"radial quarter from the top", Image::Type::Filled, FM::Radial360, 2, true, 0.25f, 0.25f, {0.9f, 0.9f}},
        {"radial one eighth", Image::Type::Filled, FM::Radial360, 0, true, 0.125f, 0.125f, {0.3f, 0.05f}},
        {"radial half", Image::Type::Filled, FM::Radial360, 1, true, 0.5f, 0.5f, {0.5f, 0.1f}},
        {"radial full", Image::Type::Filled, FM::Radial360, 3, true, 1.0f, 1.0f, {0.95f, 0.95f}},
        {"nothing filled", Image::Type::Filled, FM::Radial360, 0, true, 0.0f, 0.0f, {-1, -1}},
        {"over-full clamps", Image::Type::Filled, FM::Horizontal, 0, true, 1.5f, 1.0f, {0.99f, 0.5f}},
    };
    for (const Case& c : cases) {
        FillShape s;
        MakeFillShape(c.type, c.method, c.origin, c.clockwise, c.amount, s);
        EXPECT_NEAR(FillShapeArea(s), c.area, 1e-5f) << c.what;
        // With nothing filled there is no point to look for.
        if (c.probe.x < 0) continue;
        bool covered = false;
        // Three indices make a triangle. Writing the bound as i + 2 < size also holds for an empty
        // list, where size - 2 would wrap around.
        for (size_t i = 0; i + 2 < s.triangles.size(); i += 3) {
            Vec2 a = s.points[size_t(s.triangles[i])], b = s.points[size_t(s.triangles[i + 1])],
                 d = s.points[size_t(s.triangles[i + 2])];
            // The cross product tells on which side of the edge from p to q the probe lies: from
            // (0, 0) to (1, 0) a probe at (0.25, 0.5) gives 0.5, to the left.
            auto side = [&](Vec2 p, Vec2 q) { return (q.x - p.x) * (c.probe.y - p.y) - (q.y - p.y) * (c.probe.x - p.x); };
            float s1 = side(a, b), s2 = side(b, d), s3 = side(d, a);
            // Equal signs on all three edges mean inside. Both signs are accepted, so the winding
            // does not matter, and zero counts a probe on an edge as covered.
            covered |= (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
        }
        EXPECT_TRUE(covered) << c.what;
    }
}

TEST(ImageFill, DrawnInScreenPixelsOverTheRect) {
    test::UiWorld ui;
    Image* image = nullptr;
    ui.Open([&](Transform* canvas) {
        RectTransform* rt = test::UiWorld::Element("Bar", canvas, {0, 0}, {400, 100}, {0, 0});
        // Anchor and pivot at the corner put the rect at the canvas origin, so the largest vertex
        // coordinates are its drawn size.
        rt->SetPivot({0, 0});
        image = rt->gameObject()->AddComponent<Image>();
        image->type = Image::Type::Filled;
        image->fillAmount = 0.5f;
        image->color = Color(1, 0, 0, 0.5f);
    });
    DrawList list;
    image->DrawUi(list, *ui.canvas, 0);
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_EQ(list.items()[0].pass, DrawPass::Overlay);
    float maxX = 0, maxY = 0;
    for (const DrawVertex& v : list.vertices()) {
        maxX = std::max(maxX, v.pos.x);
        maxY = std::max(maxY, v.pos.y);
        // 0.5 * 255 = 127.5, rounded up.
        EXPECT_EQ(v.a, 128);
    }
    EXPECT_FLOAT_EQ(maxX, 100.0f);  // half of 400 canvas units at scale 0.5
    EXPECT_FLOAT_EQ(maxY, 50.0f);

    image->color.a = 0;  // invisible: nothing submitted
    // Without this the item from the first draw would still be in the list.
    list.Clear();
    image->DrawUi(list, *ui.canvas, 0);
    EXPECT_TRUE(list.items().empty());
}

}  // namespace
