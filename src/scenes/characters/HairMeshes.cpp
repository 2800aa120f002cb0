/*
 * Builds the skinned mesh for one strand frame and reads a style and progress back out of such a
 * mesh. The mesh name is the link between the two: StyleFrame writes prefix plus frame number,
 * FrameOf parses it, and both take the prefixes from one table. The geometry is the same for every
 * style and frame.
 */
#include "scenes/characters/HairMeshes.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/render/SpriteMesh.h"

namespace ws::characters {
namespace {

struct StyleName {
    StrandStyle style;
    const char* prefix;
    int frames;
};
constexpr StyleName kNames[] = {{StrandStyle::Curl1, "curl1_", kCurl1Frames},
                                {StrandStyle::Curl2, "curl2_", kCurl2Frames},
                                {StrandStyle::Braid, "braid_", kBraidFrames}};

BoneWeight WeightAt(const StrandShape& s, float along) {
    BoneWeight bw;
    // With the default length 4.8 the bones are 1.2 apart, so along = 3.0 gives t = 2.5: half bone
    // 2, half bone 3. The tip at 4.8 clamps to t = 3 and rests wholly on the last bone.
    const float t = std::clamp(along / s.BoneSpacing(), 0.0f, static_cast<float>(StrandShape::kBones - 1));
    const int i = std::min(static_cast<int>(t), StrandShape::kBones - 1);
    const float f = t - static_cast<float>(i);
    bw.index = {i, std::min(i + 1, StrandShape::kBones - 1), 0, 0};
    bw.weight = {1 - f, f, 0, 0};
    return bw;
}

}  // namespace

Vec3 BonePosition(const StrandShape& s, int b) { return {0, s.BoneSpacing() * static_cast<float>(b), 0}; }

std::shared_ptr<SpriteMesh> StyleFrame(const StrandShape& s, std::shared_ptr<Texture> tex, StrandStyle style, int f) {
    auto m = std::make_shared<SpriteMesh>();
    m->name = "strand";
    for (const StyleName& n : kNames)
        if (n.style == style && f > 0) m->name = n.prefix + std::to_string(f);
    m->texture = std::move(tex);
    for (int b = 0; b < StrandShape::kBones; ++b)
        m->bindPoses.push_back(Affine::TRS(BonePosition(s, b), Quat::Identity(), Vec3::One()).Inverse());
    constexpr int kRows = 5;
    for (int r = 0; r < kRows; ++r) {
        const float t = static_cast<float>(r) / (kRows - 1), y = t * s.length, h = s.width * 0.5f * (1 - 0.4f * t);
        for (float side : {-1.0f, 1.0f}) {
            m->vertices.push_back({side * h, y});
            m->uvs.push_back({side < 0 ? 0.0f : 1.0f, 1 - t});
            m->weights.push_back(WeightAt(s, y));
        }
        if (r > 0) {
            // Each row adds two vertices, left then right, so the previous row starts at 2 * (r -
            // 1) and this one at a + 2.
            const int a = 2 * (r - 1);
            m->triangles.insert(m->triangles.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    }
    return m;
}

StrandFrame FrameOf(const SpriteMesh* mesh) {
    StrandFrame out;
    if (!mesh) return out;
    for (const StyleName& n : kNames) {
        const std::string& name = mesh->name;
        const size_t len = std::char_traits<char>::length(n.prefix);
        if (name.compare(0, len, n.prefix) != 0) continue;
        const int f = std::atoi(name.c_str() + len);
        // atoi gives 0 when no digits follow the prefix, which leaves the plain strand.
        if (f <= 0) return out;
        out.style = n.style;
        // Frames count from 0, so the last one is fully wound: "braid_14" gives 14 / 14 = 1,
        // "curl1_3" gives 3 / 9.
        out.k = std::min(1.0f, static_cast<float>(f) / static_cast<float>(n.frames - 1));
        return out;
    }
    return out;
}

}  // namespace ws::characters
