#include "scenes/characters/StrandGeometry.h"

#include <algorithm>
#include <cmath>

namespace ws::characters {
namespace {

// Light from the upper left and a little in front; the viewer looks along -z.
const Vec3 kLight = Vec3{-0.45f, 0.6f, 0.66f}.Normalized();
const Vec3 kHalf = (kLight + Vec3{0, 0, 1}).Normalized();
constexpr float kSoftEdge = 0.018f;  // world units of fading fringe: about a pixel on a phone
constexpr float kOutline = 0.034f;   // the thin darker rim

float Smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

// Full at the root, narrowing to a small round tip.
float Taper(float u) { return 1 - 0.55f * std::pow(std::clamp(u, 0.0f, 1.0f), 1.4f); }

Vec2 Normalize(Vec2 v) {
    const float l = v.Length();
    return l > 1e-9f ? v / l : Vec2{0, 1};
}
Vec2 Left(Vec2 t) { return {-t.y, t.x}; }
Vec2 Rotate(Vec2 v, float a) {
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A dense polyline with its running arc length; positions past either end carry on straight.
struct Curve {
    std::vector<Vec2>& p;
    std::vector<float>& s;
    float length = 0;

    // Takes over `pts` (storage the caller reuses) and fills `arcs`.
    Curve(std::vector<Vec2>& pts, std::vector<float>& arcs) : p(pts), s(arcs) {
        if (p.empty()) p.push_back({});
        if (p.size() == 1) p.push_back(p[0] + Vec2{0, 1e-3f});
        s.assign(p.size(), 0);
        for (size_t i = 1; i < p.size(); ++i) s[i] = s[i - 1] + (p[i] - p[i - 1]).Length();
        length = s.back();
    }
    Vec2 Tangent(size_t i) const { return Normalize(p[std::min(i + 1, p.size() - 1)] - p[i == p.size() - 1 ? i - 1 : i]); }
    void At(float d, Vec2& pos, Vec2& tan) const {
        if (d <= 0) {
            tan = Tangent(0);
            pos = p[0] + tan * d;
            return;
        }
        if (d >= length) {
            tan = Tangent(p.size() - 2);
            pos = p.back() + tan * (d - length);
            return;
        }
        const size_t i = static_cast<size_t>(std::upper_bound(s.begin(), s.end(), d) - s.begin()) - 1;
        const float seg = s[i + 1] - s[i];
        const float f = seg > 0 ? (d - s[i]) / seg : 0;
        pos = p[i] + (p[i + 1] - p[i]) * f;
        tan = Normalize(Tangent(i) * (1 - f) + Tangent(std::min(i + 1, p.size() - 2)) * f);
    }
};

struct Palette {
    Color base;
    float shade = 1;
    Color Lit(Vec3 n, float depth = 1) const {
        const float diffuse = std::max(0.0f, n.Dot(kLight));
        // Mostly the flat dye: one soft shadow on the side away from the light, one soft highlight.
        const float i = (0.74f + 0.3f * diffuse) * shade * depth;
        Color c{base.r * i, base.g * i, base.b * i, 1};
        const float shine = std::pow(std::max(0.0f, n.Dot(kHalf)), 8.0f) * 0.5f * depth;
        return Color::Lerp(c, Color::White(), std::clamp(shine, 0.0f, 1.0f));
    }
    Color Outline(float depth = 1) const {
        const float i = 0.6f * shade * depth;
        return {base.r * i, base.g * i, base.b * i, 1};
    }
};

DrawVertex Vertex(Vec2 p, Color c, bool solid = true) {
    DrawVertex v;
    v.pos = p;
    v.r = c.R8();
    v.g = c.G8();
    v.b = c.B8();
    v.a = solid ? 255 : 0;
    return v;
}

// One cross-section of a ribbon: centre, unit left normal, half width, depth (1 near, lower
// further back in a loop).
struct Row {
    Vec2 c, n;
    float h = 0, depth = 1;
    float edge = 1;  // 0: no outline (the root, where neighbouring strands merge into one hairdo)
};

// A ribbon through `rows`: eight columns across (soft edge, outline, the lit tube, outline, soft
// edge). Quads whose depth is below `backBelow` go to `back`, which the caller draws first.
void EmitRibbon(const std::vector<Row>& rows, const Palette& pal, std::vector<DrawVertex>& v, std::vector<int>& front,
                std::vector<int>* back = nullptr, float backBelow = 0) {
    if (rows.size() < 2) return;
    static constexpr float kQ[4] = {-0.86f, -0.3f, 0.38f, 0.86f};
    const int first = static_cast<int>(v.size());
    for (const Row& r : rows) {
        const float ol = std::min(kOutline, r.h * 0.4f);
        const Color edge = Color::Lerp(pal.Lit({r.n.x * -0.9f, r.n.y * -0.9f, 0.44f}, r.depth), pal.Outline(r.depth),
                                       r.edge);
        v.push_back(Vertex(r.c - r.n * (r.h + kSoftEdge), edge, false));
        v.push_back(Vertex(r.c - r.n * r.h, edge));
        for (float q : kQ) {
            const float off = q == kQ[0] ? -(r.h - ol) : q == kQ[3] ? r.h - ol : q * r.h;
            const float z = std::sqrt(std::max(0.0f, 1 - q * q));
            v.push_back(Vertex(r.c + r.n * off, pal.Lit({r.n.x * q, r.n.y * q, z}, r.depth)));
        }
        v.push_back(Vertex(r.c + r.n * r.h, edge));
        v.push_back(Vertex(r.c + r.n * (r.h + kSoftEdge), edge, false));
    }
    constexpr int kCols = 8;
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        std::vector<int>& out = back && (rows[i].depth + rows[i + 1].depth) * 0.5f < backBelow ? *back : front;
        const int a = first + static_cast<int>(i) * kCols, b = a + kCols;
        for (int c = 0; c + 1 < kCols; ++c)
            out.insert(out.end(), {a + c, a + c + 1, b + c + 1, a + c, b + c + 1, b + c});
    }
}

Row MakeRow(Vec2 c, Vec2 tangent, float h, float depth = 1) { return {c, Left(tangent), h, depth}; }

// Rounded ends: rows ahead of the first and past the last, along their end directions.
void AddCaps(std::vector<Row>& rows, float rootRound) {
    if (rows.size() < 2) return;
    const Row first = rows.front(), last = rows.back();
    const Vec2 t0 = Vec2{first.n.y, -first.n.x}, t1 = Vec2{last.n.y, -last.n.x};
    const float rc = first.h * rootRound;
    // From near the pole toward the equator of a quarter circle.
    static constexpr float kRoot[2] = {0.35f, 1.0f};
    Row head[2];
    for (int i = 0; i < 2; ++i)
        head[i] = {first.c - t0 * (rc * std::cos(kRoot[i])), first.n, first.h * std::sin(kRoot[i]), first.depth, 0};
    rows.insert(rows.begin(), head, head + 2);
    // The outline comes in a little below the root.
    for (size_t i = 2, n = std::min(rows.size(), size_t{5}); i < n; ++i) rows[i].edge = static_cast<float>(i - 1) / 4.0f;
    const float tc = last.h * 1.1f;
    for (float a : {0.6f, 1.05f, 1.4f})
        rows.push_back({last.c + t1 * (tc * std::sin(a)), last.n, last.h * std::cos(a), last.depth});
}

// Rows along a path made from the spine: `path(u)` for u in 0..1 gives a centre; widths and
// depths per u. Normals come from the path itself, so loops turn the ribbon with them.
// Main thread only: the rows of the strand being built, reused so a frame allocates nothing.
std::vector<Row>& Scratch() {
    static std::vector<Row> rows;
    return rows;
}

template <class Path, class Width, class Depth>
std::vector<Row>& PathRows(int n, Path path, Width width, Depth depth) {
    std::vector<Row>& rows = Scratch();
    rows.clear();
    const float du = 0.5f / static_cast<float>(n);
    for (int i = 0; i <= n; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(n);
        const Vec2 t = Normalize(path(std::min(1.0f, u + du)) - path(std::max(0.0f, u - du)));
        rows.push_back(MakeRow(path(u), t, width(u), depth(u)));
    }
    return rows;
}

// Where on the spine's frame an offset (along, across) lands.
Vec2 OnSpine(const Curve& c, float along, float across) {
    Vec2 p, t;
    c.At(along, p, t);
    return p + Left(t) * across;
}

// A thin line drawn inside a strand, tapering at both ends: the groove between two locks.
template <class Path>
void Groove(Path path, float u0, float u1, float width, Color col, std::vector<DrawVertex>& v, std::vector<int>& idx) {
    constexpr int kRows = 5;
    const int first = static_cast<int>(v.size());
    for (int i = 0; i <= kRows; ++i) {
        const float f = static_cast<float>(i) / kRows, u = u0 + (u1 - u0) * f;
        const Vec2 p = path(u), t = Normalize(path(std::min(1.0f, u + 0.01f)) - path(std::max(0.0f, u - 0.01f)));
        const float h = width * std::sin(f * kPi);
        v.push_back(Vertex(p - Left(t) * (h + kSoftEdge * 0.6f), col, false));
        v.push_back(Vertex(p - Left(t) * h, col));
        v.push_back(Vertex(p + Left(t) * h, col));
        v.push_back(Vertex(p + Left(t) * (h + kSoftEdge * 0.6f), col, false));
    }
    for (int i = 0; i < kRows; ++i) {
        const int a = first + i * 4, b = a + 4;
        for (int c = 0; c < 3; ++c) idx.insert(idx.end(), {a + c, a + c + 1, b + c + 1, a + c, b + c + 1, b + c});
    }
}

void Plain(const Curve& c, float h0, const Palette& pal, std::vector<DrawVertex>& v, std::vector<int>& idx) {
    // The round tip ends at the reach, where the scissors meet it.
    const float len = std::max(c.length * 0.5f, c.length - h0 * Taper(1) * 1.1f);
    const int n = std::clamp(static_cast<int>(len / (h0 * 0.9f)), 5, 14);
    // Hair is never quite straight: a soft S that grows with the length.
    const float wave = 0.06f * len + h0 * 0.12f * std::min(1.0f, len / 1.5f);
    auto centre = [&](float u) { return OnSpine(c, u * len, wave * std::sin(u * 2 * kPi) * u); };
    auto& rows = PathRows(n, centre, [&](float u) { return h0 * Taper(u); }, [](float) { return 1.0f; });
    AddCaps(rows, 0.3f);
    EmitRibbon(rows, pal, v, idx);
    // Two grooves split the strand into locks, so even a long straight strand reads as hair.
    if (len > h0 * 2.5f) {
        const Color groove = pal.Lit({0, 0, 1}, 0.8f);
        auto off = [&](float q) {
            return [&, q](float u) {
                Vec2 p, t;
                c.At(u * len, p, t);
                return p + Left(t) * (wave * std::sin(u * 2 * kPi) * u + q * h0 * Taper(u));
            };
        };
        Groove(off(-0.3f), 0.12f, 0.78f, std::min(0.016f, h0 * 0.08f), groove, v, idx);
        Groove(off(0.28f), 0.35f, 0.92f, std::min(0.014f, h0 * 0.07f), groove, v, idx);
    }
}

// Loose ringlets: the upper part falls in a soft wave, the lower part winds into open
// corkscrew turns, more and rounder as the curl is worked in.
void Ringlets(const Curve& c, float h0, float k, const Palette& pal, std::vector<DrawVertex>& v,
              std::vector<int>& idx) {
    const float len = c.length * (1 - 0.22f * k);
    const float u0 = 0.55f - 0.25f * k;
    const float r = h0 * (0.3f + 0.62f * k);
    const float turns = 0.8f + 2.2f * k;
    const float tilt = 0.55f;
    auto ease = [&](float u) { return Smooth((u - u0) / 0.16f); };
    auto phase = [&](float u) { return std::max(0.0f, (u - u0) / (1 - u0)) * turns * 2 * kPi; };
    auto path = [&](float u) {
        const float a = phase(u), e = ease(u);
        const float wave = h0 * 0.3f * k * std::sin(u * 2 * kPi) * (1 - e);
        return OnSpine(c, u * len + tilt * r * e * (std::cos(a) - 1) * 0.7f, r * e * std::sin(a) + wave);
    };
    const int n = 12 + static_cast<int>(turns * 18);
    auto& rows = PathRows(
        n, path, [&](float u) { return h0 * std::max(0.32f, Taper(u)) * (1 - 0.3f * k * ease(u)); },
        [&](float u) { return 1 - 0.24f * ease(u) * (0.5f - 0.5f * std::cos(phase(u))) * k; });
    AddCaps(rows, 0.3f);
    static std::vector<int> back;
    back.clear();
    EmitRibbon(rows, pal, v, idx, &back, 0.9f);
    idx.insert(idx.begin(), back.begin(), back.end());
}

// A tight spring along the whole strand, seen a little from above: the far half of each turn
// in shade behind, the near half over it.
void Coil(const Curve& c, float h0, float k, const Palette& pal, std::vector<DrawVertex>& v, std::vector<int>& idx) {
    const float len = c.length * (1 - 0.3f * k);
    const float turnsWanted = 1.2f + 4.8f * k;
    const float pitch = std::max(len / turnsWanted, 1e-3f);
    const float r = std::min(h0 * (0.3f + 0.6f * k), pitch * 0.95f + h0 * 0.3f);
    const float tilt = 0.5f;
    const float u0 = 0.05f;
    auto ease = [&](float u) { return Smooth((u - u0) / 0.1f); };
    auto phase = [&](float u) { return std::max(0.0f, u - u0) * len / pitch * 2 * kPi; };
    auto path = [&](float u) {
        const float a = phase(u), e = ease(u);
        return OnSpine(c, u * len + tilt * r * e * (std::cos(a) - 1) * 0.6f, r * e * std::sin(a));
    };
    const int n = 8 + static_cast<int>(len / pitch * 16);
    auto& rows = PathRows(
        n, path, [&](float u) { return h0 * (0.6f - 0.16f * k) * (1 - 0.35f * u); },
        [&](float u) { return 1 - 0.28f * ease(u) * (0.5f - 0.5f * std::cos(phase(u))) * std::min(1.0f, k * 2); });
    AddCaps(rows, 0.3f);
    static std::vector<int> back;
    back.clear();
    EmitRibbon(rows, pal, v, idx, &back, 0.86f);
    idx.insert(idx.begin(), back.begin(), back.end());
}

// A filled ellipse lit as a little dome: soft edge, outline, then rings toward a centre.
void Lobe(Vec2 centre, Vec2 axis, float a, float b, const Palette& pal, std::vector<DrawVertex>& v,
          std::vector<int>& idx) {
    constexpr int kSeg = 10;
    static constexpr float kRings[2] = {1.0f, 0.5f};
    const Vec2 across = Left(axis);
    const int first = static_cast<int>(v.size());
    const float ol = std::min(kOutline, b * 0.35f);
    for (int s = 0; s < kSeg; ++s) {
        const float th = 2 * kPi * static_cast<float>(s) / kSeg;
        const Vec2 dir = axis * std::sin(th) + across * std::cos(th);  // unit-circle direction before stretch
        auto at = [&](float grow, float ring) {
            return centre + axis * (std::sin(th) * (a * ring + grow)) + across * (std::cos(th) * (b * ring + grow));
        };
        const Vec2 out = Normalize(dir);
        v.push_back(Vertex(at(kSoftEdge, 1), pal.Outline(), false));
        v.push_back(Vertex(at(0, 1), pal.Outline()));
        for (int r = 0; r < 2; ++r) {
            const float rho = r == 0 ? 0.9f : kRings[r];
            const float ring = r == 0 ? 1 - ol / std::max(b, 1e-3f) : kRings[r];
            const float z = std::sqrt(std::max(0.0f, 1 - rho * rho));
            v.push_back(Vertex(at(0, ring), pal.Lit({out.x * rho, out.y * rho, z})));
        }
    }
    const int centreIdx = static_cast<int>(v.size());
    v.push_back(Vertex(centre, pal.Lit({0, 0, 1})));
    constexpr int kPer = 4;
    for (int s = 0; s < kSeg; ++s) {
        const int a0 = first + s * kPer, a1 = first + ((s + 1) % kSeg) * kPer;
        for (int r = 0; r + 1 < kPer; ++r)
            idx.insert(idx.end(), {a0 + r, a1 + r, a1 + r + 1, a0 + r, a1 + r + 1, a0 + r + 1});
        idx.insert(idx.end(), {a0 + kPer - 1, a1 + kPer - 1, centreIdx});
    }
}

// The plait is worked in from the root down: plaited lobes, crossing left and right and leaning
// inward, then the loose rest of the strand; finished, a hair tie and a little tuft.
void Plait(const Curve& c, float h0, float k, const Palette& pal, std::vector<DrawVertex>& v, std::vector<int>& idx) {
    const float len = c.length * (1 - 0.1f * k);
    const float a0 = h0 * 0.85f, b0 = h0 * 0.5f;
    const float gap = a0 * 0.62f;
    const int lobes = std::max(2, static_cast<int>((len - a0 * 1.4f) / gap));
    const int plaited = std::clamp(static_cast<int>(std::ceil(k * static_cast<float>(lobes))), 1, lobes);
    const bool done = plaited == lobes;
    float s = a0 * 0.7f;
    static std::vector<int> lobeIdx;
    lobeIdx.clear();
    Vec2 lastP, lastT;
    float lastShrink = 1;
    for (int i = 0; i < plaited; ++i) {
        const float shrink = 1 - 0.3f * std::min(1.0f, s / len);
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        Vec2 p, t;
        c.At(s, p, t);
        const Vec2 centre = p + Left(t) * (side * h0 * 0.3f * shrink);
        // Each lobe's top leans out, its bottom in toward the middle of the plait.
        const Vec2 axis = Rotate(t, side * 0.62f);
        Lobe(centre, axis, a0 * shrink, b0 * shrink, pal, v, lobeIdx);
        lastP = p;
        lastT = t;
        lastShrink = shrink;
        s += gap * shrink;
    }
    // The rest of the strand below the plait, or the tuft under the tie.
    const float from = s - gap * lastShrink * 0.4f;
    const float to = done ? std::min(len + a0 * 0.5f, from + a0 * 1.6f) : len;
    if (to > from + 1e-3f) {
        const float hTop = h0 * (done ? 0.5f : 0.8f) * lastShrink;
        auto& rows = PathRows(
            std::clamp(static_cast<int>((to - from) / (h0 * 0.4f)), 4, 20),
            [&](float u) { return OnSpine(c, from + u * (to - from), 0); },
            [&](float u) { return hTop * (done ? 0.7f + 0.6f * std::sin(u * 2.4f) : 1 - 0.35f * u); },
            [](float) { return 1.0f; });
        AddCaps(rows, 0.2f);
        EmitRibbon(rows, pal, v, idx);
    }
    idx.insert(idx.end(), lobeIdx.begin(), lobeIdx.end());
    if (done && lobes >= 5) {
        // The tie: a round band that stands out from any dye.
        const float lum = pal.base.r * 0.3f + pal.base.g * 0.59f + pal.base.b * 0.11f;
        const bool warm = pal.base.r > 0.8f && pal.base.g > 0.6f && pal.base.b < 0.5f;
        Palette tie{warm ? Color::FromBytes(0x3F, 0xA7, 0xE0) : lum > 0.75f ? Color::FromBytes(0xFF, 0x7A, 0x6B)
                                                                             : Color::FromBytes(0xFF, 0xC9, 0x3C),
                    1};
        Vec2 p, t;
        c.At(from + a0 * 0.05f, p, t);
        Lobe(p, t, a0 * 0.2f * lastShrink, h0 * 0.5f * lastShrink, tie, v, idx);
    }
    (void)lastP;
    (void)lastT;
}

}  // namespace

namespace {

// Catmull-Rom through the joints, sampled densely, then resampled at even arc steps into `out`.
void SmoothInto(const std::vector<Vec2>& joints, int n, std::vector<Vec2>& out) {
    out.clear();
    if (joints.empty()) return;
    if (joints.size() == 1 || n < 2) {
        out = {joints.front(), joints.back()};
        return;
    }
    static std::vector<Vec2> dense;
    static std::vector<float> arcs;
    dense.clear();
    const size_t m = joints.size();
    for (size_t i = 0; i + 1 < m; ++i) {
        const Vec2 p0 = joints[i == 0 ? 0 : i - 1], p1 = joints[i], p2 = joints[i + 1];
        const Vec2 p3 = joints[std::min(i + 2, m - 1)];
        for (int j = 0; j < 8; ++j) {
            const float t = static_cast<float>(j) / 8, t2 = t * t, t3 = t2 * t;
            dense.push_back((p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
                             (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
                            0.5f);
        }
    }
    dense.push_back(joints.back());
    const Curve c(dense, arcs);
    for (int i = 0; i < n; ++i) {
        Vec2 p, t;
        c.At(c.length * static_cast<float>(i) / static_cast<float>(n - 1), p, t);
        out.push_back(p);
    }
}

}  // namespace

std::vector<Vec2> SmoothSpine(const std::vector<Vec2>& joints, int n) {
    std::vector<Vec2> out;
    SmoothInto(joints, n, out);
    return out;
}

float SpineLength(const std::vector<Vec2>& spine) {
    float l = 0;
    for (size_t i = 1; i < spine.size(); ++i) l += (spine[i] - spine[i - 1]).Length();
    return l;
}

void BuildStrand(const StrandLook& look, std::vector<DrawVertex>& v, std::vector<int>& idx) {
    if (look.spine.size() < 2) return;
    // Main thread only: the spine's storage is reused strand after strand.
    static std::vector<Vec2> spine;
    static std::vector<float> arcs;
    SmoothInto(look.spine, 24, spine);
    const Curve c(spine, arcs);
    if (!(c.length > 1e-4f)) return;
    // A strand cut to a stub keeps a round end rather than a plank wider than it is long.
    const float h0 = std::max(0.01f, std::min(look.rootHalfWidth, c.length * 0.55f));
    const Palette pal{look.color, look.shade};
    const float k = std::clamp(look.frame.k, 0.0f, 1.0f);
    const StrandStyle style = k <= 0 ? StrandStyle::Plain : look.frame.style;
    switch (style) {
        case StrandStyle::Plain: Plain(c, h0, pal, v, idx); break;
        case StrandStyle::Curl1: Ringlets(c, h0, k, pal, v, idx); break;
        case StrandStyle::Curl2: Coil(c, h0, k, pal, v, idx); break;
        case StrandStyle::Braid: Plait(c, h0, k, pal, v, idx); break;
    }
}

}  // namespace ws::characters
