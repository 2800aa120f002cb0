// What the hair costs per strand: the hanging bones (spring chains with their weight) and the
// drawn ribbons and styles, on the animal with the most strands. Each beside a baseline in the
// same run: the same chains without weight and as plain arrays; the same strands drawn as one
// flat quad each.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "AllocCounter.h"
#include "platform/core/Engine.h"
#include "game/salon/HairGather.h"
#include "game/salon/HairTie.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SpringManager.h"
#include "platform/render/DrawList.h"
#include "platform/render/SoftRaster.h"
#include "platform/render/Texture.h"
#include "scenes/characters/Characters.h"
#include "scenes/characters/Layout.h"
#include "scenes/characters/StrandRenderer.h"

namespace ws {
namespace {

struct Hair {
    Engine engine;
    PhysicsWorld physics;
    GameObject* character = nullptr;
    std::vector<SpringManager*> springs;
    std::vector<characters::StrandRenderer*> ribbons;
    int step = 0;
    int animal = 0;

    Hair() {
        TextureCache::SetRoot(WS_BUILD_DIR "/assets");
        engine.RegisterScene("Bench", [] {});
        engine.LoadScene("Bench");
        engine.Step();
        int most = 0;
        size_t count = 0;
        for (int i = 0; i < characters::kCount; ++i)
            if (size_t n = characters::LayoutOf(characters::Folder(i)).hair.size(); n > count) count = n, most = i;
        engine.BeginBuild();
        animal = most;
        character = characters::Build(most, nullptr);
        engine.EndBuild();
        character->SetActive(true);
        engine.Step();
        for (GameObject* s : characters::Strands(character)) {
            springs.push_back(s->GetComponent<SpringManager>());
            ribbons.push_back(s->GetComponent<characters::StrandRenderer>());
            // Grown a little past their rest, so their weight shows.
            s->transform()->SetLocalScale({1, std::min(0.9f, s->transform()->localScale().y * 1.5f), 1});
        }
        for (int i = 0; i < 200; ++i) Sway();
    }
    // The head sways, so every chain moves every step.
    void Sway() {
        character->transform()->SetPosition({0.3f * std::sin(static_cast<float>(step++) * 0.07f), 0, 0});
        for (SpringManager* m : springs) m->Step(0.02f);
    }
    int strands() const { return static_cast<int>(springs.size()); }
};

Hair& TheHair() {
    static Hair h;
    return h;
}

void PerStrand(benchmark::State& state, int strands) {
    state.counters["strands"] = strands;
    state.counters["per_strand"] =
        benchmark::Counter(strands, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One physics step of every strand's chain, hanging by its weight (1) or springs only (0).
void BM_HangingBones(benchmark::State& state) {
    Hair& h = TheHair();
    const float weight = state.range(0) ? 2.0f : 0.0f;
    for (SpringManager* m : h.springs) m->weight = weight;
    const bench::NewsPerIteration allocs("news_per_step");
    for (auto _ : state) h.Sway();
    allocs.Report(state);
    PerStrand(state, h.strands());
    for (SpringManager* m : h.springs) m->weight = 2.0f;
}
BENCHMARK(BM_HangingBones)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Baseline: as many four-bone chains as plain arrays: a verlet tip per bone pulled to its rest
// place plus the same weight, kept at its length, walked down the chain; no transforms.
void BM_HangingBones_Baseline(benchmark::State& state) {
    struct Bone {
        Vec2 pos, prev;
    };
    const int n = TheHair().strands();
    std::vector<Bone> bones(static_cast<size_t>(n) * 4);
    std::vector<float> lengths(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        lengths[static_cast<size_t>(i)] = 0.4f + 0.05f * static_cast<float>(i % 10);
        for (int b = 0; b < 4; ++b) {
            auto& bone = bones[static_cast<size_t>(i * 4 + b)];
            bone.pos = bone.prev = {static_cast<float>(b + 1) * lengths[static_cast<size_t>(i)], 0};
        }
    }
    int step = 0;
    for (auto _ : state) {
        const Vec2 root{0.3f * std::sin(static_cast<float>(step++) * 0.07f), 0};
        for (int i = 0; i < n; ++i) {
            const float len = lengths[static_cast<size_t>(i)];
            const float w = 2.0f * 64 * len * len * len;
            Vec2 from = root, dir{1, 0};
            for (int b = 0; b < 4; ++b) {
                Bone& bone = bones[static_cast<size_t>(i * 4 + b)];
                const Vec2 rest = from + dir * len;
                const Vec2 vel = (bone.pos - bone.prev) * 0.8f;
                const Vec2 next = bone.pos + vel + ((rest - bone.pos) * 120.0f + Vec2{0, -w}) * 0.0004f;
                Vec2 d = next - from;
                const float l = d.Length();
                d = l > 1e-6f ? d / l : dir;
                bone.prev = bone.pos;
                bone.pos = from + d * len;
                from = bone.pos;
                dir = d;
            }
        }
        benchmark::DoNotOptimize(bones.data());
    }
    PerStrand(state, n);
}
BENCHMARK(BM_HangingBones_Baseline)->Unit(benchmark::kMicrosecond);

// Every strand of the animal drawn in one style: 0 plain, 1 ringlets, 2 coil, 3 plait.
void SetStyle(int style) {
    const auto& st = characters::Styles(TheHair().animal);
    for (auto* r : TheHair().ribbons)
        r->mesh = style == 1 ? st.curl1.back() : style == 2 ? st.curl2.back() : style == 3 ? st.braid.back()
                                                                                            : st.curl1.front();
}

void BM_StrandRibbons(benchmark::State& state) {
    Hair& h = TheHair();
    SetStyle(static_cast<int>(state.range(0)));
    DrawList list;
    size_t triangles = 0;
    const bench::NewsPerIteration allocs("news_per_frame");
    for (auto _ : state) {
        list.Clear();
        for (auto* r : h.ribbons) r->Draw(list);
        triangles = list.indices().size() / 3;
        benchmark::DoNotOptimize(list.vertices().data());
    }
    allocs.Report(state);
    state.counters["triangles"] = static_cast<double>(triangles);
    PerStrand(state, h.strands());
    SetStyle(0);
}
BENCHMARK(BM_StrandRibbons)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// Every strand held by one tie (0: a ponytail along its swinging chain) or bun ring (1: coiled
// round it): two ribbons a strand, the second along the chain or the coil.
void BM_StrandRibbonsTied(benchmark::State& state) {
    Hair& h = TheHair();
    Transform* face = nullptr;
    for (GameObject* s : characters::Strands(h.character))
        if (Transform* head = s->transform()->parent()->parent()->parent()) {
            for (Transform* c : head->children())
                if (c->gameObject()->name() == "FaceObj") face = c;
            break;
        }
    if (!face) {
        state.SkipWithError("no face");
        return;
    }
    GameObject* go = GameObject::Create("HairTie", face);
    go->transform()->SetLocalPosition({1.5f, 0, 0});
    auto* tie = go->AddComponent<HairTie>();
    tie->kind = state.range(0) == 1 ? TieKind::Bun : TieKind::Tie;
    tie->Gather(tie->Hair());
    std::vector<HairGather*> held;
    const int n = h.strands();
    for (int i = 0; i < n; ++i) {
        GameObject* s = h.ribbons[static_cast<size_t>(i)]->gameObject();
        HairGather* g = s->GetComponent<HairGather>();
        if (!g) g = s->AddComponent<HairGather>();
        g->tie = tie;
        g->slot = i;
        g->count = n;
        held.push_back(g);
    }
    DrawList list;
    size_t triangles = 0;
    for (auto _ : state) {
        list.Clear();
        for (auto* r : h.ribbons) r->Draw(list);
        triangles = list.indices().size() / 3;
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["triangles"] = static_cast<double>(triangles);
    PerStrand(state, n);
    for (HairGather* g : held) g->tie = nullptr;
    GameObject::Destroy(go);
    h.engine.Step();
}
BENCHMARK(BM_StrandRibbonsTied)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// Baseline: each strand as one flat quad from its root to its tip, its root width wide.
void BM_StrandQuads(benchmark::State& state) {
    Hair& h = TheHair();
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        for (auto* r : h.ribbons) {
            const Vec2 root = r->transform()->position().xy();
            const Vec2 tip = r->transform()->GetChild(0)->position().xy();
            Vec2 d = tip - root;
            const float l = std::max(1e-6f, d.Length());
            const Vec2 side = Vec2{-d.y, d.x} * (r->rootHalfWidth / l);
            const Vec2 c[4] = {root - side, root + side, tip + side, tip - side};
            list.AddQuad(DrawPass::World, r->sortingOrder, 0, nullptr, c, {0, 0}, {1, 1}, r->color);
        }
        benchmark::DoNotOptimize(list.vertices().data());
    }
    PerStrand(state, h.strands());
}
BENCHMARK(BM_StrandQuads)->Unit(benchmark::kMicrosecond);

// The same two, filled into a 540 x 960 frame (a phone at the salon's scale, the animal's head
// about a third of the width).
void Raster(benchmark::State& state, bool ribbons) {
    Hair& h = TheHair();
    SetStyle(ribbons ? static_cast<int>(state.range(0)) : 0);
    DrawList list;
    for (auto* r : h.ribbons) {
        if (ribbons) {
            r->Draw(list);
            continue;
        }
        const Vec2 root = r->transform()->position().xy(), tip = r->transform()->GetChild(0)->position().xy();
        const Vec2 d = tip - root;
        const Vec2 side = Vec2{-d.y, d.x} * (r->rootHalfWidth / std::max(1e-6f, d.Length()));
        const Vec2 c[4] = {root - side, root + side, tip + side, tip - side};
        list.AddQuad(DrawPass::World, 0, 0, nullptr, c, {0, 0}, {1, 1}, r->color);
    }
    // World to pixels: 50 px a unit, the head's centre in the frame's upper middle.
    std::vector<DrawVertex> px = list.vertices();
    for (DrawVertex& v : px) v.pos = {270 + v.pos.x * 50, 960 - (v.pos.y - 1.5f) * 50};
    std::vector<uint32_t> pixels(540 * 960);
    SoftRaster raster;
    raster.SetTarget(pixels.data(), 540, 960, 540 * 4);
    raster.SetViewport({0, 0, 540, 960});
    for (auto _ : state) {
        raster.Draw(nullptr, px.data(), px.size(), list.indices().data(), list.indices().size());
        benchmark::DoNotOptimize(pixels.data());
    }
    PerStrand(state, h.strands());
    SetStyle(0);
}
void BM_StrandRibbonsRaster(benchmark::State& state) { Raster(state, true); }
void BM_StrandQuadsRaster(benchmark::State& state) { Raster(state, false); }
BENCHMARK(BM_StrandRibbonsRaster)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrandQuadsRaster)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ws

BENCHMARK_MAIN();
