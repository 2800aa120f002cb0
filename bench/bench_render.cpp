// A busy headless frame at 540 x 960 in software: 500 sprites, 200 skinned strands of 16 bones
// (~100 vertices each), 20 text-sized overlay quads and 500 particles. The baseline draws the
// same triangles with one SDL_RenderGeometry call per item from arrays built beforehand.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "AllocCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMesh.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"


namespace {

using namespace ws;

// The particles come to 5 systems of 100 each, and 50 rows of two vertices give each strand its
// 100.
constexpr int kSprites = 500, kStrands = 200, kBones = 16, kRows = 50, kTexts = 20, kSystems = 5,
              kParticlesEach = 100;

std::shared_ptr<Texture> Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    auto t = std::make_shared<Texture>(w, h);
    for (size_t i = 0; i < t->pixels().size(); i += 4) {
        t->pixels()[i] = r;
        t->pixels()[i + 1] = g;
        t->pixels()[i + 2] = b;
        // i / 4 is the pixel's index, so pixels 0, 7, 14 and so on get half the alpha: 255 becomes
        // 127 and 200 becomes 100. Even a texture asked for as opaque thus holds translucent
        // pixels that need blending.
        t->pixels()[i + 3] = static_cast<uint8_t>(a * (i / 4 % 7 == 0 ? 0.5f : 1.0f));
    }
    t->Apply();
    return t;
}

// A text-sized picture drawn in screen pixels, as the UI's texts are.
struct TextQuad : Component, Drawable {
    std::shared_ptr<Texture> tex;
    Vec2 at;
    // Registration passes a raw pointer to this component, so OnDisable has to take it back before
    // the object goes away.
    void OnEnable() override { Renderer::Register(this); }
    void OnDisable() override { Renderer::Unregister(this); }
    void Draw(DrawList& list) override {
        // The quad is 300 by 60, the same size as the text texture made in BusyScene, so one texel
        // covers one pixel.
        const Vec2 c[4] = {at, {at.x + 300, at.y}, {at.x + 300, at.y + 60}, {at.x, at.y + 60}};
        list.AddQuad(DrawPass::Overlay, 0, 0, tex.get(), c, {0, 0}, {1, 1}, Color::White());
    }
};

// Two columns of kRows vertices up a strand 3 units long, each row weighted to the bones around it.
std::shared_ptr<SpriteMesh> StrandMesh(std::shared_ptr<Texture> tex) {
    auto m = std::make_shared<SpriteMesh>();
    m->texture = std::move(tex);
    const float len = 3, seg = len / kBones;
    for (int r = 0; r < kRows; ++r) {
        const float y = len * static_cast<float>(r) / (kRows - 1);
        // Turns the height into a position along the bones, where seg is 0.1875. The clamp is for
        // the tip: y = 3 gives 16, which becomes 14.999, so the row blends bones 14 and 15 and
        // never indexes past the last.
        const float f = std::min(y / seg, kBones - 1.001f);
        const int b = static_cast<int>(f);
        const float t = f - static_cast<float>(b);
        for (int c = 0; c < 2; ++c) {
            m->vertices.push_back({c ? 0.15f : -0.15f, y});
            m->uvs.push_back({static_cast<float>(c), 1 - y / len});
            BoneWeight w;
            // The two weights add up to 1. Row 10 is at y = 0.612, so f is about 3.27: bone 3 gets
            // 0.73 and bone 4 gets 0.27. The other two slots are unused and weigh nothing.
            w.index = {b, std::min(b + 1, kBones - 1), 0, 0};
            w.weight = {1 - t, t, 0, 0};
            m->weights.push_back(w);
        }
        if (r > 0) {
            const int i = (r - 1) * 2;
            // Joins this row to the one below with two triangles. For r = 1, i is 0, and the
            // triangles are 0, 1, 3 and 0, 3, 2, where 0 and 1 are the lower left and right and 2
            // and 3 the upper.
            m->triangles.insert(m->triangles.end(), {i, i + 1, i + 3, i, i + 3, i + 2});
        }
    }
    // Each bind pose undoes the bone's rest position: bone 4 rests at 0.75, so its pose shifts by
    // -0.75. The spacing must equal the 3 / kBones step used when BusyScene builds the bone chain,
    // or the strand is distorted even when unbent.
    for (int b = 0; b < kBones; ++b)
        m->bindPoses.push_back(Affine::TRS({0, -seg * static_cast<float>(b), 0}, Quat::Identity(), Vec3::One()));
    return m;
}

// Owns a renderer and an engine with the whole test scene loaded, and is ready to be measured once
// constructed. The engine is given a raw pointer to the renderer, so the renderer has to outlive
// it.
struct BusyScene {
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    // Every bone of every strand, appended strand by strand, so index % kBones is a bone's place
    // in its strand. Step relies on that order. The pointers are not owned.
    std::vector<Transform*> bones;

    static RendererConfig Config(bool ownRaster) {
        RendererConfig c;
        c.ownRaster = ownRaster;
        return c;
    }
    explicit BusyScene(bool texturedHair, bool ownRaster = true)
        : renderer(std::make_unique<Renderer>(Config(ownRaster))) {
        engine->AddSystem(renderer.get());
        std::shared_ptr<Texture> sprites[4] = {Solid(64, 64, 240, 120, 80, 255), Solid(96, 64, 80, 200, 120, 255),
                                               Solid(48, 48, 90, 120, 240, 255), Solid(80, 80, 250, 220, 90, 255)};
        auto hair = Solid(16, 128, 200, 150, 90, 255);
        auto text = Solid(300, 60, 255, 255, 255, 255);
        auto spark = Solid(8, 8, 255, 255, 255, 200);
        // With no texture the mesh is drawn in the instance's colour alone, which is the flat-hair
        // case.
        auto mesh = StrandMesh(texturedHair ? hair : nullptr);
        // The textures and the mesh are captured by value, so the callback holds its own
        // references and does not depend on the constructor's locals. The bones list is reached
        // through this object.
        engine->RegisterScene("Busy", [&, sprites, mesh, text, spark] {
            GameObject* cam = GameObject::Create("Main Camera");
            cam->SetTag("MainCamera");
            cam->transform()->SetPosition({0, 0, -10});
            cam->AddComponent<Camera>();
            for (int i = 0; i < kSprites; ++i) {
                GameObject* go = GameObject::Create("Sprite");
                // A grid of 25 columns and 20 rows. The last sprite, i = 499, lands at x = 5.08, y
                // = 8.1. Depth cycles through 0, 1 and 2, textures through four and sorting orders
                // through five, so neighbours differ in all three.
                go->transform()->SetPosition({-5 + static_cast<float>(i % 25) * 0.42f,
                                              -9 + static_cast<float>(i / 25) * 0.9f, static_cast<float>(i % 3)});
                auto* sr = go->AddComponent<SpriteRenderer>();
                sr->sprite = Sprite::Create(sprites[i % 4]);
                sr->sortingOrder = i % 5;
            }
            for (int s = 0; s < kStrands; ++s) {
                GameObject* strand = GameObject::Create("Strand");
                // A grid of 20 columns and 10 rows; the last strand, s = 199, starts at x = 4.05,
                // y = 4.8. At 3 units long and 1.2 units between rows, strands overlap those above
                // them.
                strand->transform()->SetPosition({-4.5f + static_cast<float>(s % 20) * 0.45f,
                                                  -6 + static_cast<float>(s / 20) * 1.2f, 0});
                auto* mi = strand->AddComponent<SpriteMeshInstance>();
                mi->mesh = mesh;
                // Neighbouring strands alternate between two sorting orders. Both lie above the
                // sprites' 0 to 4 and below the particles' 20.
                mi->sortingOrder = s % 2 ? 15 : 18;
                mi->color = Color::FromBytes(255, 200, 180);
                Transform* parent = strand->transform();
                for (int b = 0; b < kBones; ++b) {
                    // Each bone is the child of the one before, so a turn near the root carries
                    // everything above it. Bone 0 sits at the strand's origin and the others one
                    // segment above their parent.
                    Transform* bone = GameObject::Create("Bone", parent)->transform();
                    bone->SetLocalPosition({0, b ? 3.0f / kBones : 0, 0});
                    mi->bones.push_back(bone);
                    bones.push_back(bone);
                    parent = bone;
                }
            }
            for (int t = 0; t < kTexts; ++t) {
                auto* q = GameObject::Create("Text")->AddComponent<TextQuad>();
                q->tex = text;
                // Two columns of ten. Columns are 240 apart but the quads are 300 wide, so each
                // pair overlaps by 60 pixels. The lowest quad starts at y = 810 and ends at 870,
                // inside the 960-pixel frame.
                q->at = {static_cast<float>(t % 2) * 240, static_cast<float>(t / 2) * 90};
            }
            for (int p = 0; p < kSystems; ++p) {
                GameObject* go = GameObject::Create("Particles");
                go->transform()->SetPosition({-3 + static_cast<float>(p) * 1.5f, 0, 0});
                auto* ps = go->AddComponent<ParticleSystem>();
                ps->sprite = Sprite::Create(spark);
                // One burst at time 0 fills the system to its maximum. With no continuous rate, no
                // looping and a lifetime of a million, the number of particles stays the same for
                // the whole run, which keeps frames comparable.
                ps->bursts = {{0, kParticlesEach}};
                ps->rateOverTime = 0;
                ps->maxParticles = kParticlesEach;
                ps->startLifetime = 1e6f;
                ps->startSpeed = 0.5f;
                ps->loop = false;
                ps->duration = 0.5f;
                ps->startSize = 0.1f;
                ps->sortingOrder = 20;
            }
        });
        engine->LoadScene("Busy");
        // These frames run before any timing starts. The baseline also depends on them: it reads
        // the renderer's draw list straight after construction and would have nothing to copy
        // without a frame.
        Step();
        Step();
    }
    // Destroys the engine, and the scene with it, while the renderer it points to still exists.
    ~BusyScene() { engine.reset(); }

    // Sways every bone a little, so skinning has new poses to follow.
    void Step() {
        // The phase is static, so it is shared by all scenes and carries on from one benchmark to
        // the next instead of starting again at 0.
        static float phase = 0;
        phase += 0.1f;
        for (size_t i = 0; i < bones.size(); ++i)
            bones[i]->SetLocalEulerAngles({0, 0, 3 * std::sin(phase + static_cast<float>(i % kBones) * 0.3f)});
        renderer->RequestFrame();
        engine->Step();
    }
};

// Takes the vector by value because sorting reorders it, and callers keep theirs as recorded. An
// even count gives the upper of the two middle values: 1, 2, 3, 4 gives 3. An empty vector gives
// 0.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The benchmarks leave their results here for main to compare after all of them have run. Zero
// means the benchmark did not run. The library may call a benchmark several times while choosing
// an iteration count, and the last call's figures are the ones that stay.
double g_engineMedianMs = 0, g_baselineMedianMs = 0, g_engineFlatMs = 0, g_baselineFlatMs = 0, g_sdlPathMs = 0,
       g_rasterMs = 0, g_collectMs = 0, g_pixels = 0;

// range(0): 1 textured hair, 0 flat-coloured hair (meshes made in code carry only a colour).
// range(1): 1 our rasteriser (the headless default), 0 the same engine frame through SDL's.
void BM_BusyFrame(benchmark::State& state) {
    const bool own = state.range(1) != 0;
    BusyScene scene(state.range(0) != 0, own);
    std::vector<double> frame, collect, sort, raster;
    long allocs = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        // Counts the allocations made by this step alone and overwrites the previous count, so the
        // reported figure is that of the last frame. The recording vectors grow outside this call
        // and do not add to it.
        allocs = bench::CountAllocs([&] { scene.Step(); });
        frame.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        const auto& s = scene.renderer->stats();
        collect.push_back(s.collectMs);
        sort.push_back(s.sortMs);
        raster.push_back(s.rasterMs);
    }
    const auto& s = scene.renderer->stats();
    // Sorts the median into its slot: SDL's path has one, and our rasteriser has one for textured
    // and one for flat hair.
    if (!own) g_sdlPathMs = Median(frame);
    else (state.range(0) ? g_engineMedianMs : g_engineFlatMs) = Median(frame);
    // Only the textured run with our rasteriser fills these, so the time per pixel that main
    // prints comes from a single configuration.
    if (own && state.range(0)) {
        g_rasterMs = Median(raster);
        g_collectMs = Median(collect);
        g_pixels = static_cast<double>(s.pixels);
    }
    state.counters["median_ms"] = Median(frame);
    state.counters["collect_skin_ms"] = Median(collect);
    state.counters["sort_ms"] = Median(sort);
    state.counters["raster_ms"] = Median(raster);
    state.counters["items"] = static_cast<double>(s.items);
    state.counters["sdl_calls"] = static_cast<double>(s.batches);
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["pixels"] = static_cast<double>(s.pixels);
    state.counters["heap_allocs_per_frame"] = static_cast<double>(allocs);
}
BENCHMARK(BM_BusyFrame)->Args({1, 1})->Args({0, 1})->Args({1, 0})->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BusyFrame_Baseline(benchmark::State& state) {
    BusyScene scene(state.range(0) != 0);
    // The frame's items, already in pixels and in draw order, one SDL vertex array each.
    struct Prebuilt {
        SDL_Texture* tex;
        std::vector<SDL_Vertex> verts;
        std::vector<int> idx;
    };
    std::vector<Prebuilt> items;
    // Taken from the frames the constructor ran. What follows is copied from it once, so
    // collecting, skinning and sorting stay out of the baseline's time.
    const DrawList& list = scene.renderer->drawList();
    for (const auto& it : list.items()) {
        // An item without a texture keeps a null pointer, which SDL_RenderGeometry accepts and
        // draws with the vertex colours alone.
        Prebuilt p{it.texture ? it.texture->sdlTexture() : nullptr, {}, {}};
        for (uint32_t i = 0; i < it.vertexCount; ++i) {
            const DrawVertex& v = list.vertices()[it.firstVertex + i];
            p.verts.push_back({{v.pos.x, v.pos.y}, {v.r, v.g, v.b, v.a}, {v.uv.x, v.uv.y}});
        }
        // The vertices were copied to start at 0 and the indices are copied unchanged, so the draw
        // list's indices must count from the item's firstVertex and not from the start of the
        // whole list.
        p.idx.assign(list.indices().begin() + it.firstIndex, list.indices().begin() + it.firstIndex + it.indexCount);
        items.push_back(std::move(p));
    }
    SDL_Renderer* r = scene.renderer->sdl();
    std::vector<double> frame;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const auto& p : items)
            SDL_RenderGeometry(r, p.tex, p.verts.data(), static_cast<int>(p.verts.size()), p.idx.data(),
                               static_cast<int>(p.idx.size()));
        // SDL may queue draw commands. Flushing makes it carry them out before the clock is read,
        // so the time covers the drawing and not just the queueing.
        SDL_RenderFlush(r);
        frame.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    (state.range(0) ? g_baselineMedianMs : g_baselineFlatMs) = Median(frame);
    state.counters["median_ms"] = Median(frame);
    state.counters["sdl_calls"] = static_cast<double>(items.size());
}
BENCHMARK(BM_BusyFrame_Baseline)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

// A hand-written main instead of BENCHMARK_MAIN, so that the summary can be printed once the
// benchmarks have finished.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv; anything left over is reported and ends the
    // program with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A comparison needs both sides. If a filter left one out, its median is still 0, and the
    // check skips the line and avoids dividing by zero.
    if (g_baselineMedianMs > 0 && g_engineMedianMs > 0)
        std::printf("busy frame, textured hair: engine %.2f ms, baseline %.2f ms, ratio %.2f (target: engine <= 8 ms)\n",
                    g_engineMedianMs, g_baselineMedianMs, g_engineMedianMs / g_baselineMedianMs);
    if (g_sdlPathMs > 0 && g_engineMedianMs > 0)
        std::printf("busy frame, textured hair, engine through SDL's software renderer: %.2f ms (ours %.2f ms, ratio %.2f)\n",
                    g_sdlPathMs, g_engineMedianMs, g_engineMedianMs / g_sdlPathMs);
    // The factor 1e6 turns milliseconds into nanoseconds: 4 ms over 2,000,000 pixels would print
    // as 2 ns a pixel.
    if (g_pixels > 0)
        std::printf("  ours: raster %.2f ms for %.0f covered pixels (%.2f ns a pixel, setup included), collect+skin %.2f ms\n",
                    g_rasterMs, g_pixels, g_rasterMs * 1e6 / g_pixels, g_collectMs);
    if (g_baselineFlatMs > 0 && g_engineFlatMs > 0)
        std::printf("busy frame, flat hair: engine %.2f ms, baseline %.2f ms, ratio %.2f (target: engine <= 8 ms)\n",
                    g_engineFlatMs, g_baselineFlatMs, g_engineFlatMs / g_baselineFlatMs);
    return 0;
}
