// Known pixels of small headless frames.
#include <gtest/gtest.h>

#include "platform/render/DrawList.h"
#include "platform/render/Drawable.h"
#include "platform/render/SpriteMesh.h"
#include "RenderFixture.h"

using namespace ws;
using namespace ws::test;

namespace {

// Puts one flat square into the overlay pass, in screen pixels.
struct OverlaySquare : Component, Drawable {
    // Position and size are screen pixels from the bottom-left, so the defaults cover 10 to 50 on
    // both axes. The test probes at (20, 20) and (60, 20) depend on these numbers.
    Vec2 at{10, 10};
    float size = 40;
    Color color = Color::FromBytes(0, 255, 0);
    // The renderer is given a pointer to this object, so registering on enable has to be matched
    // by the unregistering on disable.
    void OnEnable() override { Renderer::Register(this); }
    void OnDisable() override { Renderer::Unregister(this); }
    void Draw(DrawList& list) override {
        // Corners run round the square from the bottom-left: (10, 10), (50, 10), (50, 50), (10,
        // 50).
        const Vec2 c[4] = {at, {at.x + size, at.y}, {at.x + size, at.y + size}, {at.x, at.y + size}};
        // The null texture makes it a flat colour, so the uv range has no effect on the result.
        list.AddQuad(DrawPass::Overlay, -100, 0, nullptr, c, {0, 0}, {1, 1}, color);
    }
};

// A mesh one unit wide and centred on its object. The uvs put v = 1 on the lower vertices and v =
// 0 on the upper ones, and the two triangles share the diagonal from vertex 0 to vertex 2. A null
// texture gives a flat coloured mesh.
std::shared_ptr<SpriteMesh> SquareMesh(std::shared_ptr<Texture> tex) {
    auto m = std::make_shared<SpriteMesh>();
    m->texture = std::move(tex);
    m->vertices = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    m->uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    m->triangles = {0, 1, 2, 0, 2, 3};
    return m;
}

using RendererFrame = RenderFixture;

// One frame holds all the cases, placed apart so that they don't disturb each other. The probes
// take a 100-pixel sprite to be one world unit wide: red spans x 0 to 1 and blue -0.5 to 0.5, so x
// = 0.4 lies in both and shows which one wins.
TEST_F(RendererFrame, SortingOrderDepthTintAndOverlayDecideThePixels) {
    OpenScene([] {
        // Blue is nearer (smaller z) but red has the higher sorting order: red wins where they overlap.
        AddSprite("Red", SolidTexture(100, 100, 255, 0, 0), {0.5f, 0, 0}, 5);
        AddSprite("Blue", SolidTexture(100, 100, 0, 0, 255), {0, 0, -1}, 0);
        // Equal order: the nearer one (smaller z) is in front.
        AddSprite("FarGrey", SolidTexture(100, 100, 90, 90, 90), {-3, 3, 2}, 1);
        // White spans x -4 to -3 and grey -3.5 to -2.5. The probe at -3.2 is in the overlap, and
        // the one at -2.7 meets grey alone.
        AddSprite("NearWhite", SolidTexture(100, 100, 255, 255, 255), {-3.5f, 3, 1}, 1);
        // Half-transparent white over blue.
        AddSprite("Glass", SolidTexture(100, 100, 255, 255, 255, 128), {-0.5f, 0.5f, 0}, 9);
        // The white texture times the yellow instance colour must give pure yellow, which shows
        // that the tint reaches the pixels.
        GameObject* tinted = GameObject::Create("Tinted");
        tinted->transform()->SetPosition({3, -3, 0});
        auto* mi = tinted->AddComponent<SpriteMeshInstance>();
        mi->mesh = SquareMesh(SolidTexture(8, 8, 255, 255, 255));
        mi->color = Color::FromBytes(255, 255, 0);
        GameObject* flat = GameObject::Create("Flat");
        flat->transform()->SetPosition({3, 3, 0});
        auto* fm = flat->AddComponent<SpriteMeshInstance>();
        fm->mesh = SquareMesh(nullptr);
        fm->color = Color::FromBytes(255, 0, 255);
        GameObject::Create("Overlay")->AddComponent<OverlaySquare>();
    });
    auto shot = Shot();
    // A fatal check, since the lines below dereference the shot.
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 540);
    ASSERT_EQ(shot->height(), 960);
    struct Case {
        const char* what;
        Vec3 world;
        Rgb expect;
    } cases[] = {
        {"red over blue by order", {0.4f, 0, 0}, {255, 0, 0}},
        {"blue alone", {-0.4f, -0.4f, 0}, {0, 0, 255}},
        {"nearer of equal order", {-3.2f, 3, 0}, {255, 255, 255}},
        {"farther alone", {-2.7f, 3, 0}, {90, 90, 90}},
        {"tinted textured mesh", {3, -3, 0}, {255, 255, 0}},
        {"flat mesh colour", {3, 3, 0}, {255, 0, 255}},
        {"background", {0, -6, 0}, {10, 20, 30}},
    };
    for (const auto& c : cases) EXPECT_EQ(WorldPixel(*shot, c.world), c.expect) << c.what;
    // Glass: half white over the blue sprite.
    Rgb glass = WorldPixel(*shot, {-0.3f, 0.2f, 0});
    // White at alpha 128 over a red channel of 0 gives 255 * 128 / 255 = 128. Blue is 255 in both
    // layers and stays so. The tolerance allows for rounding in the blend.
    EXPECT_NEAR(glass.r, 128, 2);
    EXPECT_NEAR(glass.b, 255, 1);
    // Overlay items are screen pixels from the bottom-left, above every world item.
    EXPECT_EQ(PixelAt(*shot, 20, 20), (Rgb{0, 255, 0}));
    // x = 60 is past the square's right edge at 10 + 40 = 50, so the camera's background shows.
    EXPECT_EQ(PixelAt(*shot, 60, 20), (Rgb{10, 20, 30}));
}

TEST_F(RendererFrame, LetterboxBarsWhenTheCameraIsWiderThanTheSurface) {
    // Aspect 1.0 on a 540 x 960 surface leaves a 540 x 540 viewport, with (960 - 540) / 2 = 210
    // rows of bar above and below it.
    OpenScene([] { AddSprite("Big", SolidTexture(100, 100, 255, 0, 0), {0, 0, 0}, 0); }, 1.0f);
    renderer->RequestFrame();
    world->Frames(1);
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 540);
    EXPECT_EQ(Screen::viewportY(), 210);
    // The window read includes the bars, while ReadPixels further down returns just the 540 x 540
    // viewport.
    auto full = renderer->ReadWindowPixels();
    ASSERT_TRUE(full);
    ASSERT_EQ(full->height(), 960);
    EXPECT_EQ(PixelAt(*full, 270, 100), (Rgb{0, 0, 0})) << "bottom bar";
    EXPECT_EQ(PixelAt(*full, 270, 900), (Rgb{0, 0, 0})) << "top bar";
    // The viewport spans rows 210 to 749. Column 10 is inside it but well left of the sprite, so
    // the background colour is expected and not the black of the bars.
    EXPECT_EQ(PixelAt(*full, 10, 480), (Rgb{10, 20, 30})) << "inside the viewport";
    EXPECT_EQ(PixelAt(*full, 270, 480), (Rgb{255, 0, 0})) << "the sprite at the centre";
    auto vp = renderer->ReadPixels();
    ASSERT_TRUE(vp);
    EXPECT_EQ(vp->width(), 540);
    EXPECT_EQ(vp->height(), 540);
}

TEST_F(RendererFrame, HeadlessDrawsOnlyRequestedFrames) {
    OpenScene([] { AddSprite("S", SolidTexture(4, 4, 255, 0, 0), {0, 0, 0}, 0); });
    // A frame steps the world without a request, so nothing may be drawn.
    world->Frames(1);
    EXPECT_FALSE(renderer->drewThisFrame());
    renderer->RequestFrame();
    world->Frames(1);
    EXPECT_TRUE(renderer->drewThisFrame());
    EXPECT_EQ(renderer->stats().items, 1u);
    // The request was used up by the frame before, so this one is not drawn either.
    world->Frames(1);
    EXPECT_FALSE(renderer->drewThisFrame());
}

TEST_F(RendererFrame, DisabledAndDestroyedDrawablesLeaveTheList) {
    SpriteRenderer* a = nullptr;
    SpriteRenderer* b = nullptr;
    OpenScene([&] {
        a = AddSprite("A", SolidTexture(4, 4, 255, 0, 0), {0, 0, 0}, 0);
        b = AddSprite("B", SolidTexture(4, 4, 0, 255, 0), {1, 0, 0}, 0);
    });
    // Both changes come before the single frame that Shot() steps, so neither sprite may be among
    // its items.
    a->gameObject()->SetActive(false);
    GameObject::Destroy(b->gameObject());
    Shot();
    EXPECT_EQ(renderer->stats().items, 0u);
}

TEST(RendererNoCamera, DrawsTheOverlayAndNoWorld) {
    // The renderer is declared before the world, so it is destroyed after it and is still there
    // while the world's objects and textures go. The fixture keeps the same order.
    Renderer r(RendererConfig{});
    ASSERT_TRUE(r.ok());
    test::TestWorld w;
    w.engine().AddSystem(&r);
    w.Open("NoCam", [] {
        RenderFixture::AddSprite("S", SolidTexture(4, 4, 255, 0, 0), {0, 0, 0}, 0);
        GameObject::Create("Overlay")->AddComponent<OverlaySquare>();
    });
    r.RequestFrame();
    w.Frames(1);
    auto shot = r.ReadPixels();
    ASSERT_TRUE(shot);
    EXPECT_EQ(PixelAt(*shot, 20, 20), (Rgb{0, 255, 0}));
    // (270, 480) is the middle of the surface, where the main camera of the other tests would show
    // the sprite at the origin. With no camera it stays black.
    EXPECT_EQ(PixelAt(*shot, 270, 480), (Rgb{0, 0, 0}));
}

}  // namespace
