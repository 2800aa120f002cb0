#pragma once
// A headless world with a 540 x 960 software renderer and a main camera at the origin.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "support/TestWorld.h"

namespace ws::test {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Rgb& c) {
    return o << "(" << c.r << "," << c.g << "," << c.b << ")";
}

inline std::shared_ptr<Texture> SolidTexture(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    auto t = std::make_shared<Texture>(w, h);
    for (size_t i = 0; i < t->pixels().size(); i += 4) {
        t->pixels()[i] = r;
        t->pixels()[i + 1] = g;
        t->pixels()[i + 2] = b;
        t->pixels()[i + 3] = a;
    }
    t->Apply();
    return t;
}

// Pixel of an RGB texture, x right and y up from the bottom-left, as screen points are.
inline Rgb PixelAt(const Texture& t, int x, int yUp) {
    const int row = t.height() - 1 - yUp;
    const size_t i = (static_cast<size_t>(row) * t.width() + x) * 3;
    return {t.pixels()[i], t.pixels()[i + 1], t.pixels()[i + 2]};
}

class RenderFixture : public ::testing::Test {
public:
    // The renderer outlives the world, so textures of its objects are freed while it lives.
    std::unique_ptr<Renderer> renderer = std::make_unique<Renderer>(RendererConfig{});
    std::unique_ptr<TestWorld> world = std::make_unique<TestWorld>();
    Camera* camera = nullptr;

    void SetUp() override {
        ASSERT_TRUE(renderer->ok()) << renderer->error();
        world->engine().AddSystem(renderer.get());
    }
    void TearDown() override { world.reset(); }

    // Opens a scene with the main camera at (0, 0, -10) and whatever `more` adds.
    void OpenScene(const std::function<void()>& more, float aspect = 0.5625f) {
        world->Open("Render", [&] {
            GameObject* cam = GameObject::Create("Main Camera");
            cam->SetTag("MainCamera");
            cam->transform()->SetPosition({0, 0, -10});
            camera = cam->AddComponent<Camera>();
            camera->aspect = aspect;
            camera->backgroundColor = Color::FromBytes(10, 20, 30);
            more();
        });
    }

    static SpriteRenderer* AddSprite(const char* name, std::shared_ptr<Texture> tex, Vec3 at, int order) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Create(std::move(tex));
        sr->sortingOrder = order;
        return sr;
    }

    // Draws one frame and reads the viewport.
    std::shared_ptr<Texture> Shot() {
        renderer->RequestFrame();
        world->Frames(1);
        return renderer->ReadPixels();
    }
    Rgb WorldPixel(const Texture& shot, Vec3 worldPoint) const {
        Vec3 s = camera->WorldToScreenPoint(worldPoint);
        return PixelAt(shot, static_cast<int>(s.x), static_cast<int>(s.y));
    }
};

}  // namespace ws::test
