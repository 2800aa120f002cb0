#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/Drawable.h"

namespace ws {

class Texture;

struct BoneWeight {
    std::array<int, 4> index{0, 0, 0, 0};
    std::array<float, 4> weight{1, 0, 0, 0};
};

// Triangles with texture coordinates and up to four bone weights a vertex, in the mesh's own
// units (the bind pose). Shared by every instance that shows it.
struct SpriteMesh {
    std::string name;
    std::shared_ptr<Texture> texture;
    std::vector<Vec2> vertices;
    std::vector<Vec2> uvs;
    std::vector<int> triangles;
    std::vector<BoneWeight> weights;  // empty: rigid, follows the instance's transform
    // Each bone's bind pose: mesh space to the bone's space when the mesh was made.
    std::vector<Affine> bindPoses;
};

// Shows a SpriteMesh, skinned to `bones` (current pose times inverse bind pose), tinted by `color`.
class SpriteMeshInstance : public Component, public Drawable {
public:
    std::shared_ptr<SpriteMesh> mesh;
    Color color = Color::White();
    int sortingOrder = 0;
    const int* DrawnSortingOrder() const override { return &sortingOrder; }
    std::vector<Ref<Transform>> bones;

    void OnEnable() override;
    void OnDisable() override;
    void Draw(DrawList& list) override;

private:
    std::vector<Affine> skin_;  // scratch, reused every frame
};

}  // namespace ws
