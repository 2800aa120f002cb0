// Real salon frames drawn in bands on threads are byte for byte the frames one thread draws:
// the opened salon, a busy one (foam, a tool swept through the hair, particles), another animal,
// and the busy frame letterboxed into a wider target; and salon frames begun from a kept backdrop
// are the frames drawn layer by layer, also when something under the kept layers changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "game/salon/SalonWorld.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftFrame.h"
#include "platform/render/Texture.h"
#include "scenes/GameScenes.h"

namespace ws::test {
namespace {

// Pairs a salon with a real renderer registered on its engine, so that after a frame the tests can
// take the draw list of that scene and rasterise it themselves as often as they like.
struct DrawnSalon {
    // Outlives the world, so the world's textures are freed while it lives.
    std::unique_ptr<Renderer> renderer = std::make_unique<Renderer>(RendererConfig{});
    std::unique_ptr<SalonWorld> salon;

    // The renderer joins the engine before the scene opens, and one frame is run at the end, so
    // drawList() can be read as soon as construction is done.
    explicit DrawnSalon(int animal) {
        salon = std::make_unique<SalonWorld>(animal);
        salon->world.engine().AddSystem(renderer.get());
        salon->world.Open("3.WorkingScene", BuildWorkingScene);
        Frame();
    }
    ~DrawnSalon() { salon.reset(); }
    void Frame() {
        renderer->RequestFrame();
        salon->Frames(1);
    }
};

// Rasterises the list into a fresh buffer prefilled with a marker. A pixel that one thread draws
// and a band misses keeps the marker and so counts as a difference.
std::vector<uint32_t> Drawn(const DrawList& list, int threads, int w, int h, SoftRaster::Rect vp) {
    std::vector<uint32_t> out(static_cast<size_t>(w) * h, 0xDEADBEEFu);
    SoftFrame frame(threads);
    frame.Draw({out.data(), w, h, w * 4}, {vp, 40, 50, 60, true}, list);
    return out;
}

void ExpectSameInBands(const DrawList& list, const char* what) {
    // Two nearly empty frames would match without proving anything, so the list must hold more
    // than ten items first.
    ASSERT_GT(list.items().size(), 10u) << what;
    struct Target {
        int w, h;
        // The second target leaves margins round the same viewport: 80 pixels left and right (700
        // - 80 - 540) and 20 above and below.
        SoftRaster::Rect vp;
    } targets[] = {{540, 960, {0, 0, 540, 960}}, {700, 1000, {80, 20, 540, 960}}};
    for (const Target& t : targets) {
        const auto one = Drawn(list, 1, t.w, t.h, t.vp);
        for (int threads : {2, 5, 8}) {
            const auto many = Drawn(list, threads, t.w, t.h, t.vp);
            size_t differ = 0;
            // Each unequal pixel adds one, which gives a single failure with a total instead of
            // one per pixel.
            for (size_t i = 0; i < one.size(); ++i) differ += one[i] != many[i];
            EXPECT_EQ(differ, 0u) << what << ", " << t.w << " x " << t.h << ", " << threads << " threads";
        }
    }
}

TEST(SalonBands, ThreadedFramesAreTheSingleThreadedBytes) {
    {
        DrawnSalon s(0);
        ExpectSameInBands(s.renderer->drawList(), "the opened salon");

        MainController& c = s.salon->controller();
        c.NextArrow();
        c.Scissor_Click();
        // Foam in a row at y 5, from x -2.0 to 1.9 in steps of 0.1.
        for (int i = 0; i < 40; ++i) {
            GameObject* foam = c.Foam.Instantiate();
            foam->transform()->SetPosition({-2.0f + 0.1f * static_cast<float>(i), 5, -0.1f});
            c.AllFoams.push_back(foam);
        }
        std::vector<ParticleSystem*> all;
        GameObject::FindObjectsOfType(all);
        for (ParticleSystem* p : all) p->Play();
        s.salon->Down({-3, 5.5f});
        // The held finger goes from x -3.0 to 2.8, a frame per step; the comparison below takes
        // only the last frame's list.
        for (int i = 0; i < 30; ++i) {
            s.salon->Move({-3.0f + 0.2f * static_cast<float>(i), 5.5f});
            s.Frame();
        }
        ExpectSameInBands(s.renderer->drawList(), "foam, a tool in the hair, particles");
    }
    // The first salon's block has closed by now, so the two worlds never live at once.
    DrawnSalon other(3);
    ExpectSameInBands(other.renderer->drawList(), "another animal");
}

TEST(SalonBands, FramesFromTheKeptBackdropAreTheLayerByLayerBytes) {
    DrawnSalon s(0);
    MainController& c = s.salon->controller();
    c.NextArrow();
    c.Scissor_Click();
    s.salon->Down({-3, 5.5f});
    // Kept across all steps, so it can carry a backdrop from frame to frame; the reference below
    // is a new single-threaded SoftFrame each time, with no earlier frame to start from.
    SoftFrame kept(5, true);
    std::vector<uint32_t> plain(540 * 960), drawn(plain.size());
    const SoftFrame::View view{{0, 0, 540, 960}, 40, 50, 60, true};
    // Null until the first step has drawn; the second step's change relies on that, so the order
    // of the steps matters.
    Texture* backdrop = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"the tool swept through the hair", [] {}},
        {"the backdrop's pixels changed in place",
         [&] {
             ASSERT_NE(backdrop, nullptr);
             // Pixels are four bytes, so a stride of five walks through the channels: byte 0 is
             // red, 5 green, 10 blue, 15 alpha.
             for (size_t i = 0; i < backdrop->pixels().size(); i += 5) backdrop->pixels()[i] ^= 0x33;
             backdrop->Apply();
         }},
        {"the animal moved", [&] { c.Character()->transform()->SetPosition(c.Character()->transform()->position() + Vec3{0.3f, 0, 0}); }},
    };
    // Runs on through the steps, 0 to 14, so the finger continues from x -3.0 to -0.2 instead of
    // jumping back at each change.
    int frame = 0;
    for (const Step& step : steps) {
        step.change();
        size_t fromKept = 0;
        for (int i = 0; i < 5; ++i, ++frame) {
            s.salon->Move({-3.0f + 0.2f * static_cast<float>(frame), 5.5f});
            s.Frame();
            const DrawList& list = s.renderer->drawList();
            ASSERT_FALSE(list.items().empty());
            backdrop = list.items().front().texture;
            SoftFrame(1).Draw({plain.data(), 540, 960, 540 * 4}, view, list);
            kept.Draw({drawn.data(), 540, 960, 540 * 4}, view, list);
            size_t differ = 0;
            for (size_t k = 0; k < plain.size(); ++k) differ += plain[k] != drawn[k];
            EXPECT_EQ(differ, 0u) << step.what << ", frame " << i;
            // The best of the five frames counts, as a frame right after a change may have to draw
            // its layers anew.
            fromKept = std::max(fromKept, kept.counts().kept);
        }
        // Without this the byte comparison would also pass if the backdrop were never reused.
        EXPECT_GE(fromKept, 1u) << step.what << ": no frame began from the kept backdrop";
    }
}

}  // namespace
}  // namespace ws::test
