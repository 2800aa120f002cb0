#include "scenes/characters/StrandRenderer.h"

#include <algorithm>

#include "game/salon/HairGather.h"
#include "game/salon/HairTie.h"
#include "game/salon/HairTip.h"
#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "scenes/characters/HairMeshes.h"

namespace ws::characters {
namespace {
// Main thread only; grown to the busiest strand once.
StrandLook g_look;
std::vector<DrawVertex> g_vertices;
std::vector<int> g_indices;
}  // namespace

StrandFrame StrandRenderer::frame() const {
    if (mesh.get() != parsedMesh_) {
        parsedMesh_ = mesh.get();
        parsed_ = FrameOf(parsedMesh_);
    }
    return parsed_;
}

void StrandRenderer::Spine(std::vector<Vec2>& out) const {
    out.clear();
    const Transform* t = transform();
    const Vec2 root = t->position().xy();
    out.push_back(root);
    // The straight reach is the strand's length; the bones only say which way each part hangs.
    const float reach = t->childCount() > 0 ? (t->GetChild(0)->position().xy() - root).Length() : 0;
    static std::vector<Vec2> joints, dirs;  // main thread only
    joints.clear();
    dirs.clear();
    for (const auto& b : bones)
        if (const Transform* bt = b.get()) joints.push_back(bt->position().xy());
    if (!bones.empty())
        if (const Transform* last = bones.back().get()) joints.push_back(last->TransformPoint(tipLocal).xy());
    Vec2 from = root;
    for (Vec2 j : joints) {
        const Vec2 d = j - from;
        if (d.Length() > 1e-6f) dirs.push_back(d / d.Length());
        from = j;
    }
    if (dirs.empty()) {
        const Vec3 up = t->localToWorld().ApplyVector({0, 1, 0});
        const float l = up.xy().Length();
        dirs.push_back(l > 1e-6f ? up.xy() / l : Vec2{0, 1});
    }
    const float step = reach / static_cast<float>(dirs.size());
    Vec2 p = root;
    for (Vec2 d : dirs) {
        p += d * step;
        out.push_back(p);
    }
}

void StrandRenderer::Draw(DrawList& list) {
    if (!mesh || color.a <= 0) return;
    if (const HairGather* g = HairGather::Of(*gameObject())) {
        DrawGathered(list, *g);
        return;
    }
    static std::vector<Vec2> spine;  // main thread only
    Spine(spine);
    const HairTip* tip = HairTip::Of(*gameObject());
    DrawPart(list, spine, rootHalfWidth, color, tip ? tip->color : color, sortingOrder);
}

float StrandRenderer::Unit() const {
    const Transform* p = transform()->parent();
    const float u = p ? p->localToWorld().ApplyVector({1, 0, 0}).xy().Length() : 1;
    return u > 1e-6f ? u : 1;
}

void StrandRenderer::DrawPart(DrawList& list, const std::vector<Vec2>& spine, float halfWidth, Color from, Color to,
                              int order) {
    if (spine.size() < 2) return;
    // Widths, outlines and soft edges are in the hair's own units: a character shown at another
    // scale (the photo screen lays it out in canvas units) is built at its own size and scaled.
    const float unit = Unit();
    const Vec2 root = spine.front();
    g_look.spine.clear();
    for (Vec2 p : spine) g_look.spine.push_back(root + (p - root) / unit);
    if (SpineLength(g_look.spine) < 1e-4f) return;
    g_look.rootHalfWidth = halfWidth;
    g_look.color = from;
    g_look.shade = shade;
    g_look.frame = frame();
    g_vertices.clear();
    g_indices.clear();
    BuildStrand(g_look, g_vertices, g_indices);
    if (g_indices.empty()) return;
    if (!(from == to)) HairTip::Tint(g_look.spine, from, to, g_vertices.data(), g_vertices.size());
    if (unit != 1)
        for (DrawVertex& v : g_vertices) v.pos = root + (v.pos - root) * unit;
    list.Add(DrawPass::World, order, transform()->localToWorld().t.z, nullptr, g_vertices.data(),
             static_cast<uint32_t>(g_vertices.size()), g_indices.data(), static_cast<uint32_t>(g_indices.size()));
}

void StrandRenderer::DrawGathered(DrawList& list, const HairGather& g) {
    static std::vector<Vec2> toKnot, rest;  // main thread only
    GatheredSpine(g.tie->PlanFor(*gameObject(), g), toKnot, rest);
    const float a = SpineLength(toKnot), b = SpineLength(rest);
    const HairTip* tip = HairTip::Of(*gameObject());
    const Color end = tip ? tip->color : color;
    const Color mid = Color::Lerp(color, end, a + b > 0 ? a / (a + b) : 1);
    DrawPart(list, toKnot, rootHalfWidth, color, mid, sortingOrder);
    // What hangs from the tie or coils round the ring lies over the loose hair.
    DrawPart(list, rest, rootHalfWidth, mid, end, std::max(sortingOrder, HairTie::kHeldOrder));
}

}  // namespace ws::characters
