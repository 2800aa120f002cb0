#include "scenes/characters/HairMeshes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/render/SpriteMesh.h"

namespace ws::characters {
namespace {

constexpr float kPi = 3.14159265f;

BoneWeight WeightAt(const StrandShape& s, float along) {
    BoneWeight bw;
    const float t = std::clamp(along / s.BoneSpacing(), 0.0f, static_cast<float>(StrandShape::kBones - 1));
    const int i = std::min(static_cast<int>(t), StrandShape::kBones - 1);
    const float f = t - static_cast<float>(i);
    bw.index = {i, std::min(i + 1, StrandShape::kBones - 1), 0, 0};
    bw.weight = {1 - f, f, 0, 0};
    return bw;
}

std::shared_ptr<SpriteMesh> NewMesh(const StrandShape& s, std::shared_ptr<Texture> tex, std::string name) {
    auto m = std::make_shared<SpriteMesh>();
    m->name = std::move(name);
    m->texture = std::move(tex);
    for (int b = 0; b < StrandShape::kBones; ++b)
        m->bindPoses.push_back(Affine::TRS(BonePosition(s, b), Quat::Identity(), Vec3::One()).Inverse());
    return m;
}

void AddVertex(SpriteMesh& m, const StrandShape& s, Vec2 p, Vec2 uv, float along) {
    m.vertices.push_back(p);
    m.uvs.push_back(uv);
    m.weights.push_back(WeightAt(s, along));
}

// Strands are drawn a little wider than their layout width so neighbours overlap into a hairdo.
constexpr float kFullness = 1.25f;

// A ribbon of the strand texture along a curve given in the viewer's proportions (y already
// squashed by the strand scale), p from 0 at the root to 1 at the tip; `widthAt` scales the width.
void Ribbon(SpriteMesh& m, const StrandShape& s, int rows, const std::function<Vec2(float)>& at,
            const std::function<float(float)>& widthAt) {
    const int first = static_cast<int>(m.vertices.size());
    float arc = 0;
    for (int i = 0; i < 64; ++i) arc += (at(static_cast<float>(i + 1) / 64) - at(static_cast<float>(i) / 64)).Length();
    // The rounded tip of the picture keeps its own height, however far the body is stretched.
    constexpr float kCapV = 40.0f / 512.0f;
    const float cap = std::min(0.3f, s.width * kFullness * widthAt(1) * (40.0f / 64.0f) / std::max(arc, 1e-3f));
    std::vector<float> ts;
    for (int r = 0; r < rows; ++r) ts.push_back((1 - cap) * static_cast<float>(r) / static_cast<float>(rows - 1));
    ts.push_back(1 - cap * 0.5f);
    ts.push_back(1);
    const float dt = 0.5f / static_cast<float>(rows - 1);
    for (float t : ts) {
        const Vec2 c = at(t);
        const Vec2 d = at(std::min(1.0f, t + dt)) - at(std::max(0.0f, t - dt));
        const float n = d.Length();
        const Vec2 nrm = n > 0 ? Vec2{d.y / n, -d.x / n} : Vec2{1, 0};
        const float h = s.width * kFullness * 0.5f * widthAt(t);
        const float v = t <= 1 - cap ? 1 - t / (1 - cap) * (1 - kCapV) : kCapV * (1 - (t - (1 - cap)) / cap);
        Vec2 l{c.x - nrm.x * h, (c.y - nrm.y * h) / s.squash}, r{c.x + nrm.x * h, (c.y + nrm.y * h) / s.squash};
        // The picture is empty above its rounded tip: a level last row keeps the reach exact.
        if (t >= 1) l.y = r.y = c.y / s.squash;
        AddVertex(m, s, l, {0, v}, l.y);
        AddVertex(m, s, r, {1, v}, r.y);
    }
    for (size_t r = 0; r + 1 < ts.size(); ++r) {
        const int a = first + 2 * static_cast<int>(r);
        m.triangles.insert(m.triangles.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

// A picture centred at (cx, cy) of the viewer's proportions, w x h as the viewer sees it.
void Quad(SpriteMesh& m, const StrandShape& s, float cx, float cy, float w, float h, bool mirror) {
    const int a = static_cast<int>(m.vertices.size());
    const float u0 = mirror ? 1.0f : 0.0f, u1 = 1 - u0;
    const float y0 = (cy - h / 2) / s.squash, y1 = (cy + h / 2) / s.squash;
    AddVertex(m, s, {cx - w / 2, y0}, {u0, 1}, y0);
    AddVertex(m, s, {cx + w / 2, y0}, {u1, 1}, y0);
    AddVertex(m, s, {cx + w / 2, y1}, {u1, 0}, y1);
    AddVertex(m, s, {cx - w / 2, y1}, {u0, 0}, y1);
    m.triangles.insert(m.triangles.end(), {a, a + 1, a + 2, a, a + 2, a + 3});
}

float Smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

}  // namespace

Vec3 BonePosition(const StrandShape& s, int b) { return {0, s.BoneSpacing() * static_cast<float>(b), 0}; }

std::shared_ptr<SpriteMesh> PlainStrand(const StrandShape& s, std::shared_ptr<Texture> tex) {
    auto m = NewMesh(s, std::move(tex), "strand");
    const float lenV = s.length * s.squash, sweep = s.width * 0.4f;
    // A soft sideways sweep that leaves the head and ends straight, so the tip stays at the reach.
    Ribbon(*m, s, 12, [=](float t) { return Vec2{sweep * (1 - std::cos(kPi * t)) * 0.5f, t * lenV}; },
           [](float) { return 1.0f; });
    return m;
}

std::shared_ptr<SpriteMesh> WaveFrame(const StrandShape& s, std::shared_ptr<Texture> tex, int f, int n) {
    auto m = NewMesh(s, std::move(tex), "curl1_" + std::to_string(f));
    const float k = static_cast<float>(f) / static_cast<float>(n - 1);  // 0..1 toward ringlets
    const float lenV = s.length * s.squash * (1.0f - 0.25f * k);       // curled hair springs up shorter
    // Side to side swing; the backward lift past the pitch is what closes a wave into a loop.
    const float radius = s.width * (0.3f + 0.45f * k);
    const float lift = radius * Smooth((k - 0.25f) / 0.75f) * 1.05f;
    const float pitch = radius * (4.5f - 2.9f * k);
    const float turns = std::max(1.0f, (lenV - lift) / pitch);
    const float thin = 1.0f - 0.3f * k;
    Ribbon(
        *m, s, 12 + static_cast<int>(turns * 28),
        [=](float t) {
            const float ease = Smooth(t / 0.12f);  // calm at the root
            const float a = t * turns * 2 * kPi;
            return Vec2{radius * ease * std::sin(a), t * (lenV - lift) + lift * ease * (1 - std::cos(a))};
        },
        [=](float t) { return thin * (1.0f - 0.25f * t); });
    return m;
}

std::shared_ptr<SpriteMesh> CoilFrame(const StrandShape& s, std::shared_ptr<Texture> tex, int f, int n) {
    auto m = NewMesh(s, std::move(tex), "curl2_" + std::to_string(f));
    const float k = static_cast<float>(f) / static_cast<float>(n - 1);
    const float lenV = s.length * s.squash * (1.0f - 0.25f * k);
    // Round loops (the picture's own proportions), closing up from springy to a tight stack.
    const float w0 = s.width * (1.3f + 0.3f * k);
    const float h0 = w0 * (80.0f / 96.0f);
    const float gap = h0 * (0.9f - 0.3f * k);
    float y = h0 * 0.5f;
    for (int i = 0; y < lenV; ++i) {
        const float shrink = 1.0f - 0.3f * std::min(1.0f, y / lenV);
        const float w = w0 * shrink, h = h0 * shrink;
        const float sway = w0 * 0.1f * std::sin(static_cast<float>(i) * kPi * 0.5f);
        Quad(*m, s, sway, y, w, h, i % 2 == 1);
        y += gap * shrink;
    }
    return m;
}

std::shared_ptr<SpriteMesh> BraidFrame(const StrandShape& s, std::shared_ptr<Texture> tex, int f, int n) {
    auto m = NewMesh(s, std::move(tex), "braid_" + std::to_string(f));
    const float k = static_cast<float>(f) / static_cast<float>(n - 1);
    const float lenV = s.length * s.squash * (1.0f - 0.12f * k);
    const float w0 = s.width * (1.25f + 0.2f * k);
    const float h0 = w0 * (104.0f / 80.0f);
    // Lobes overlap the one before by half once plaited; looser while the plait is begun.
    const float gap = h0 * (0.7f - 0.2f * k);
    const float side = w0 * (0.1f + 0.08f * k);
    float y = h0 * 0.5f;
    int i = 0;
    for (; y + gap < lenV; ++i) {
        const float shrink = 1.0f - 0.35f * std::min(1.0f, y / lenV);
        Quad(*m, s, (i % 2 ? side : -side) * shrink, y, w0 * shrink, h0 * shrink, i % 2 == 1);
        y += gap * shrink;
    }
    // A small round end, centred under the plait.
    const float e = 0.55f;
    Quad(*m, s, 0, y, w0 * e, h0 * e, i % 2 == 1);
    return m;
}

}  // namespace ws::characters
