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

// A ribbon of the strand texture along a centre line that swings sideways by offset(t), t 0..1
// from root to tip, ending at `reach` of the full length.
void Ribbon(SpriteMesh& m, const StrandShape& s, int rows, float reach, const std::function<float(float)>& offset) {
    const int first = static_cast<int>(m.vertices.size());
    const float len = s.length * reach;
    // The rounded tip of the picture keeps its own height, however far the body is stretched.
    constexpr float kCapV = 40.0f / 512.0f;
    const float cap = std::min(0.3f, s.width * (40.0f / 64.0f) / s.squash / len);
    std::vector<float> ts;
    for (int r = 0; r < rows; ++r) ts.push_back((1 - cap) * static_cast<float>(r) / static_cast<float>(rows - 1));
    ts.push_back(1 - cap * 0.5f);
    ts.push_back(1);
    for (float t : ts) {
        const float dt = 0.5f / static_cast<float>(rows - 1);
        const float y = t * len;
        const float x = offset(t);
        // Width measured across the line as the viewer sees it (y squashed by the strand scale).
        const float dx = offset(std::min(1.0f, t + dt)) - offset(std::max(0.0f, t - dt));
        const float dy = (std::min(1.0f, t + dt) - std::max(0.0f, t - dt)) * len * s.squash;
        const float n = std::sqrt(dx * dx + dy * dy);
        const float nx = n > 0 ? dy / n : 1, ny = n > 0 ? -dx / n / s.squash : 0;
        const float h = s.width * 0.5f;
        const float v = t <= 1 - cap ? 1 - t / (1 - cap) * (1 - kCapV) : kCapV * (1 - (t - (1 - cap)) / cap);
        AddVertex(m, s, {x - nx * h, y - ny * h}, {0, v}, y);
        AddVertex(m, s, {x + nx * h, y + ny * h}, {1, v}, y);
    }
    for (size_t r = 0; r + 1 < ts.size(); ++r) {
        const int a = first + 2 * static_cast<int>(r);
        m.triangles.insert(m.triangles.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

// A picture stood on the strand at height y (its centre), w x h in the strand's units.
void Quad(SpriteMesh& m, const StrandShape& s, float cx, float cy, float w, float h, bool mirror) {
    const int a = static_cast<int>(m.vertices.size());
    const float u0 = mirror ? 1.0f : 0.0f, u1 = 1 - u0;
    AddVertex(m, s, {cx - w / 2, cy - h / 2}, {u0, 1}, cy - h / 2);
    AddVertex(m, s, {cx + w / 2, cy - h / 2}, {u1, 1}, cy - h / 2);
    AddVertex(m, s, {cx + w / 2, cy + h / 2}, {u1, 0}, cy + h / 2);
    AddVertex(m, s, {cx - w / 2, cy + h / 2}, {u0, 0}, cy + h / 2);
    m.triangles.insert(m.triangles.end(), {a, a + 1, a + 2, a, a + 2, a + 3});
}

}  // namespace

Vec3 BonePosition(const StrandShape& s, int b) { return {0, s.BoneSpacing() * static_cast<float>(b), 0}; }

std::shared_ptr<SpriteMesh> PlainStrand(const StrandShape& s, std::shared_ptr<Texture> tex) {
    auto m = NewMesh(s, std::move(tex), "strand");
    Ribbon(*m, s, 9, 1.0f, [](float) { return 0.0f; });
    return m;
}

std::shared_ptr<SpriteMesh> WaveFrame(const StrandShape& s, std::shared_ptr<Texture> tex, int f, int n) {
    auto m = NewMesh(s, std::move(tex), "curl1_" + std::to_string(f));
    const float k = static_cast<float>(f) / static_cast<float>(n - 1);  // 0..1 toward ringlets
    const float waves = 1.0f + 4.0f * k;                                // half-turns grow tighter
    const float amp = s.width * (0.35f + 0.55f * k);
    const float reach = 1.0f - 0.22f * k;  // curled hair springs up shorter
    Ribbon(*m, s, 10 + static_cast<int>(waves * 8), reach, [=](float t) {
        const float ease = std::min(1.0f, t / 0.15f);  // calm at the root
        return amp * ease * std::sin(t * waves * 2 * kPi);
    });
    return m;
}

std::shared_ptr<SpriteMesh> CoilFrame(const StrandShape& s, std::shared_ptr<Texture> tex, int f, int n) {
    auto m = NewMesh(s, std::move(tex), "curl2_" + std::to_string(f));
    const float k = static_cast<float>(f) / static_cast<float>(n - 1);
    const int turns = 3 + static_cast<int>(std::lround(6 * k));
    const float len = s.length * (1.0f - 0.2f * k);
    // Each turn overlaps the one before by a third and shrinks toward the tip.
    const float step = len / (static_cast<float>(turns) + 0.5f);
    for (int i = 0; i < turns; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(std::max(1, turns - 1));
        const float shrink = 1.0f - 0.4f * t;
        const float w = s.width * (1.25f + 0.35f * k) * shrink;
        const float h = step * 1.5f * (0.85f + 0.15f * shrink);
        const float sway = s.width * 0.12f * k * ((i % 2) ? 1.0f : -1.0f);
        Quad(*m, s, sway, step * (static_cast<float>(i) + 0.75f), w, h, false);
    }
    return m;
}

std::shared_ptr<SpriteMesh> BraidFrame(const StrandShape& s, std::shared_ptr<Texture> tex, int f, int n) {
    auto m = NewMesh(s, std::move(tex), "braid_" + std::to_string(f));
    const float k = static_cast<float>(f) / static_cast<float>(n - 1);
    const int lobes = 3 + static_cast<int>(std::lround(4 * k));
    const float len = s.length * (1.0f - 0.12f * k);
    // Lobes overlap the one before by half: the stack is (lobes + 1) half-lobes long.
    const float h = 2 * len / (static_cast<float>(lobes) + 1);
    for (int i = 0; i < lobes; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(std::max(1, lobes - 1));
        const float w = s.width * (0.95f + 0.15f * k) * (1.0f - 0.4f * t);
        const float side = s.width * 0.14f * ((i % 2) ? 1.0f : -1.0f);
        Quad(*m, s, side, h * 0.5f * (static_cast<float>(i) + 1), w, h * (1.0f - 0.15f * t), i % 2 == 1);
    }
    return m;
}

}  // namespace ws::characters
