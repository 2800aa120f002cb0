/*
 * Checks where elements end up on the canvas, once by asking whether a point hits them and once by
 * reading positions and corners. Both tests put children in a 600 x 1000 panel centred on (540,
 * 960) and vary the anchors, pivot, size, and the panel's scale or angle. Layout values are read
 * straight after a change, with no frame run in between, so they have to be up to date at once.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"

using namespace ws;

namespace {

struct HitCase {
    const char* what;
    // The size is added to the span between the anchors. Stretched over the 600 wide panel, -100
    // leaves 500, so the child runs from 290 to 790: x = 295 hits and 285 misses.
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    // Scales both the child's offset and its size. At one half, an offset of 200 puts the centre
    // at 640 and a width of 200 shrinks to 100, so it covers 590 to 690.
    Vec3 parentScale;
    // Degrees about z. At 90 the 200 x 40 child stands upright, covering 520..560 by 860..1060.
    float parentAngle;
    Vec2 point;  // canvas units
    bool inside;
};

// The parent panel fills the canvas's middle 600 x 1000 (centre 540, 960).
const HitCase kHits[] = {
    {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {1, 1, 1}, 0, {639, 1009}, true},
    {"centred, just outside", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {1, 1, 1}, 0, {641, 960}, false},
    {"bottom-left anchor", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 100}, {1, 1, 1}, 0, {255, 485}, true},
    {"bottom-left anchor, below", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 100}, {1, 1, 1}, 0, {255, 475}, false},
    {"top-right pivot", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}, {1, 1, 1}, 0, {835, 1455}, true},
    {"top-right pivot, above", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}, {1, 1, 1}, 0, {835, 1465}, false},
    {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-100, -100}, {1, 1, 1}, 0, {295, 515}, true},
    {"stretched, in the margin", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-100, -100}, {1, 1, 1}, 0, {285, 960}, false},
    {"parent scaled to half", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 0}, {200, 100}, {.5f, .5f, 1}, 0, {685, 960}, true},
    {"parent scaled, outside the shrunk rect", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 0}, {200, 100}, {.5f, .5f, 1}, 0, {750, 960}, false},
    {"parent scaled to nothing", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {0, 0, 0}, 0, {540, 960}, false},
    // A pop-in panel ends at (1.1, 1.1, 0): flat in z, still a rectangle on the screen.
    {"parent popped in, flat in z", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 0}, {200, 100}, {1.1f, 1.1f, 0}, 0, {760, 960}, true},
    {"parent popped in, flat in z, outside", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 0}, {200, 100}, {1.1f, 1.1f, 0}, 0, {540, 960}, false},
    {"parent turned 90 degrees", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 40}, {1, 1, 1}, 90, {540, 1050}, true},
    {"parent turned, along the old width", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 40}, {1, 1, 1}, 90, {630, 960}, false},
};

TEST(RectTransform, HitTestingUnderAnchorsPivotsScaleAndRotation) {
    for (const HitCase& c : kHits) {
        // A new world for each case, so no scale or angle carries over.
        test::UiWorld ui;
        RectTransform* child = nullptr;
        ui.Open([&](Transform* canvas) {
            RectTransform* panel = test::UiWorld::Element("Panel", canvas, {0, 0}, {600, 1000});
            panel->SetLocalScale(c.parentScale);
            panel->SetLocalEulerAngles({0, 0, c.parentAngle});
            child = GameObject::CreateWith<RectTransform>("Child", panel)->GetTransform<RectTransform>();
            child->SetAnchors(c.anchorMin, c.anchorMax);
            child->SetPivot(c.pivot);
            child->SetSizeDelta(c.size);
            child->SetAnchoredPosition(c.pos);
        });
        EXPECT_EQ(child->ContainsCanvasPoint(c.point), c.inside) << c.what;
    }
}

TEST(RectTransform, LayoutFollowsParentAndKeepsLocalPositionInStep) {
    test::UiWorld ui;
    RectTransform *panel = nullptr, *corner = nullptr, *fill = nullptr;
    ui.Open([&](Transform* canvas) {
        panel = test::UiWorld::Element("Panel", canvas, {0, 0}, {600, 1000});
        corner = test::UiWorld::Element("Corner", panel, {-50, -50}, {100, 100}, {1, 1});
        fill = GameObject::CreateWith<RectTransform>("Fill", panel)->GetTransform<RectTransform>();
        fill->Stretch();
    });
    EXPECT_EQ(panel->localPosition(), Vec3(540, 960, 0));
    // Measured from the panel's centre: the anchor at its top right corner is (300, 500), and the
    // offset of -50 on both axes gives (250, 450).
    EXPECT_EQ(corner->localPosition(), Vec3(250, 450, 0));
    EXPECT_EQ(corner->CanvasCenter(), Vec2(790, 1410));

    // The parent grows: anchored children move and stretched ones grow with it.
    panel->SetSizeDelta({800, 1000});
    // The panel's right edge is now 400 from its centre, so the corner sits at 540 + 400 - 50 =
    // 890.
    EXPECT_EQ(corner->CanvasCenter(), Vec2(890, 1410));
    EXPECT_EQ(fill->size(), Vec2(800, 1000));

    // A position tween drives localPosition; the anchored position follows it.
    corner->SetLocalPosition({300, 450, 0});
    // The anchor is at (400, 500) in the widened panel, so a local position of (300, 450) is
    // (-100, -50) away from it.
    EXPECT_EQ(corner->anchoredPosition(), Vec2(-100, -50));
    panel->SetSizeDelta({600, 1000});
    // The anchored offset is what survives a resize: with the anchor back at 300, x becomes 300 -
    // 100 = 200.
    EXPECT_EQ(corner->localPosition(), Vec3(200, 450, 0));

    // A scale on the transform (a pop-in) shrinks the corners about the pivot.
    panel->SetLocalScale({0.5f, 0.5f, 1});
    Vec2 c[4];
    fill->GetCanvasCorners(c);
    // Half of 600 x 1000 about (540, 960) reaches 150 sideways and 250 up and down. Corner 0 is
    // the bottom left and corner 2 the top right.
    EXPECT_EQ(c[0], Vec2(390, 710));
    EXPECT_EQ(c[2], Vec2(690, 1210));
}

}  // namespace
