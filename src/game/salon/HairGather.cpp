#include "game/salon/HairGather.h"

#include <algorithm>
#include <cmath>

#include "game/salon/HairTie.h"
#include "platform/core/GameObject.h"

namespace ws {

namespace {

constexpr float kMinRest = 0.05f;  // shorter than this, nothing shows beyond the tie
constexpr int kRestPoints = 16;

float Smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

Vec2 Unit(Vec2 v, Vec2 fallback) {
    const float l = v.Length();
    return l > 1e-6f ? v / l : fallback;
}

// The point `s` along a polyline, carrying on straight past its end.
void AlongLine(const std::vector<Vec2>& line, float s, Vec2& pos, Vec2& dir) {
    dir = {0, -1};
    pos = line.empty() ? Vec2{} : line.front();
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Vec2 seg = line[i + 1] - line[i];
        const float l = seg.Length();
        if (l < 1e-6f) continue;
        dir = seg / l;
        if (s <= l || i + 2 == line.size()) {
            pos = line[i] + dir * s;
            return;
        }
        s -= l;
        pos = line[i + 1];
    }
    pos += dir * s;
}

void Ponytail(const GatherPlan& p, float left, std::vector<Vec2>& out) {
    static const std::vector<Vec2> none;
    const std::vector<Vec2>& chain = p.chain && p.chain->size() >= 2 ? *p.chain : none;
    std::vector<Vec2> straight;
    if (chain.empty()) straight = {p.knot, p.knot + Vec2{0, -1}};
    const std::vector<Vec2>& line = chain.empty() ? straight : chain;
    // Spread across the tail, each strand keeping its side: narrow at the tie, fullest past the
    // middle, a little narrower toward the tips.
    const float side = p.count > 1 ? (static_cast<float>(p.slot) + 0.5f) / static_cast<float>(p.count) - 0.5f : 0;
    for (int i = 1; i <= kRestPoints; ++i) {
        const float u = static_cast<float>(i) / kRestPoints;
        Vec2 pos, dir;
        AlongLine(line, left * u, pos, dir);
        const Vec2 across{-dir.y, dir.x};
        const float full = 0.2f + 0.8f * Smooth(u / 0.55f) - 0.2f * Smooth((u - 0.7f) / 0.3f);
        out.push_back(pos + across * (side * p.fan * full));
    }
}

void Coil(const GatherPlan& p, Vec2 start, float left, std::vector<Vec2>& out) {
    // Round the knot, one way for every strand, tightening toward the middle.
    float angle = std::atan2(start.y - p.knot.y, start.x - p.knot.x);
    const float r0 = std::max(p.bunRadius, 1e-3f);
    const int n = std::clamp(static_cast<int>(left / (r0 * 0.15f)), kRestPoints, 256);
    const float ds = left / static_cast<float>(n);
    for (int i = 1; i <= n; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(n);
        const float r = r0 * (1 - 0.6f * u);
        angle -= ds / r;
        out.push_back(p.knot + Vec2{std::cos(angle), std::sin(angle)} * r);
    }
}

}  // namespace

HairGather* HairGather::Of(const GameObject& strand) {
    HairGather* g = strand.GetComponent<HairGather>();
    return g && g->tie ? g : nullptr;
}

void GatheredSpine(const GatherPlan& p, std::vector<Vec2>& toKnot, std::vector<Vec2>& rest) {
    toKnot.clear();
    rest.clear();
    Vec2 end = p.knot;
    // A bun is wound from its rim, the side facing the strand's root.
    if (p.kind == TieKind::Bun) end = p.knot + Unit(p.root - p.knot, {0, -1}) * p.bunRadius;
    toKnot = {p.root, p.root + (end - p.root) * 0.5f, end};
    const float left = p.reach - (end - p.root).Length();
    if (!(left > kMinRest)) return;
    rest.push_back(end);
    if (p.kind == TieKind::Bun)
        Coil(p, end, left, rest);
    else
        Ponytail(p, left, rest);
}

}  // namespace ws
