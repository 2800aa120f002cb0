#pragma once
#include <vector>

#include "platform/render/SpriteMesh.h"
#include "scenes/characters/StrandGeometry.h"

namespace ws {
class HairGather;
}

namespace ws::characters {

// Draws a strand along its hanging bones instead of skinning its mesh: the mesh only says which
// style frame is shown, the colour is the dye. The ribbon keeps the strand's own width however
// long the strand is grown, and its length is the straight reach from the root to "Tip", however
// far the bones bend.
class StrandRenderer : public SpriteMeshInstance {
public:
    float rootHalfWidth = 0.3f;  // world units
    float shade = 1;             // below 1 for strands behind the head
    Vec3 tipLocal{0, 1, 0};      // the last bone's tip in its own space

    void Draw(DrawList& list) override;
    // The spine as drawn this frame: root, then the joints, ending at the tip (world units).
    void Spine(std::vector<Vec2>& out) const;
    StrandFrame frame() const;

private:
    // A strand held by a tie: to the tie, then its ponytail or bun part.
    void DrawGathered(DrawList& list, const HairGather& g);
    float Unit() const;  // world units per unit of the strand's parent
    void DrawPart(DrawList& list, const std::vector<Vec2>& spine, float halfWidth, Color from, Color to, int order);
    mutable const SpriteMesh* parsedMesh_ = nullptr;
    mutable StrandFrame parsed_;
};

}  // namespace ws::characters
