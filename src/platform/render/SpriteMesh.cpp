/*
 * Turns a mesh into world-space vertices at each Draw and submits them with the mesh's own
 * triangle indices. Draw first checks every index, then builds one matrix per bone, blends each
 * vertex by its weights, and adds the result to the list. The vertex scratch is shared by all
 * instances, while each keeps its own bone matrices. Enabling registers an instance with the
 * renderer and disabling takes it out.
 */
#include "platform/render/SpriteMesh.h"

#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"

namespace ws {

namespace {
std::vector<DrawVertex> g_scratch;  // main thread only; grows to the largest mesh once
}

void SpriteMeshInstance::OnEnable() { Renderer::Register(this); }
void SpriteMeshInstance::OnDisable() { Renderer::Unregister(this); }

void SpriteMeshInstance::Draw(DrawList& list) {
    const SpriteMesh* m = mesh.get();
    if (!m || m->vertices.empty() || m->triangles.empty()) return;
    const Affine& own = transform()->localToWorld();
    const size_t n = m->vertices.size();
    for (int t : m->triangles)
        if (t < 0 || static_cast<size_t>(t) >= n) return;  // a damaged mesh draws nothing
    const bool skinned = !m->weights.empty() && !bones.empty();
    if (skinned) {
        skin_.resize(bones.size());
        for (size_t b = 0; b < bones.size(); ++b) {
            // A lost bone holds its vertices to the instance, as an unskinned mesh would be.
            const Transform* bone = bones[b].get();
            const Affine& pose = bone ? bone->localToWorld() : own;
            // The bind pose takes mesh space to bone space and the bone's pose takes that to the
            // world. A bone without a bind pose gets its pose alone.
            skin_[b] = b < m->bindPoses.size() ? pose * m->bindPoses[b] : pose;
        }
    }
    const uint8_t r = color.R8(), g = color.G8(), bl = color.B8(), a = color.A8();
    g_scratch.resize(n);
    const int boneCount = static_cast<int>(skin_.size());
    for (size_t i = 0; i < n; ++i) {
        const Vec3 p{m->vertices[i].x, m->vertices[i].y, 0};
        Vec3 out;
        if (skinned && i < m->weights.size()) {
            const BoneWeight& bw = m->weights[i];
            float total = 0;
            for (int k = 0; k < 4; ++k) {
                const float w = bw.weight[static_cast<size_t>(k)];
                const int bi = bw.index[static_cast<size_t>(k)];
                // Influences skipped here are left out of total too, so the rest are rescaled:
                // with weights 0.5 and 0.25 left, the sum is divided by 0.75.
                if (w == 0 || bi < 0 || bi >= boneCount) continue;
                out += skin_[static_cast<size_t>(bi)].Apply(p) * w;
                total += w;
            }
            // With no usable weight the vertex follows the instance, which also avoids dividing by
            // zero.
            out = total > 0 ? out / total : own.Apply(p);
        } else {
            out = own.Apply(p);
        }
        DrawVertex& v = g_scratch[i];
        v.pos = out.xy();
        v.uv = i < m->uvs.size() ? m->uvs[i] : Vec2{};
        v.r = r;
        v.g = g;
        v.b = bl;
        v.a = a;
    }
    list.Add(DrawPass::World, sortingOrder, own.t.z, m->texture.get(), g_scratch.data(), static_cast<uint32_t>(n),
             m->triangles.data(), static_cast<uint32_t>(m->triangles.size()));
}

}  // namespace ws
