#pragma once
#include <memory>

#include "platform/core/Math.h"
#include "scenes/characters/StrandGeometry.h"

namespace ws {
struct SpriteMesh;
class Texture;
}  // namespace ws

namespace ws::characters {

// The one strand shape every strand of a character shares, in the strand's local units: root at
// the origin, growing along +y. A strand's local y scale times `length` is how long it is.
struct StrandShape {
    float length = 4.8f;
    float width = 0.6f;
    static constexpr int kBones = 4;
    float BoneSpacing() const { return length / kBones; }
};

constexpr int kCurl1Frames = 10, kCurl2Frames = 14, kBraidFrames = 15;

// Where bone b sits in the strand's space when the meshes are bound (b = 0 at the root).
Vec3 BonePosition(const StrandShape& s, int b);

// A style frame: frame f of `style` (frame 0 is the plain strand, "strand"). Its name says
// which it is ("curl1_3", "curl2_13", "braid_14"); its triangles are the straight strand at rest,
// skinned to the bones, for anything that shows it without a StrandRenderer.
std::shared_ptr<SpriteMesh> StyleFrame(const StrandShape& s, std::shared_ptr<Texture> tex, StrandStyle style, int f);
// Which style and how far wound a frame shows; anything unknown is the plain strand.
StrandFrame FrameOf(const SpriteMesh* mesh);

}  // namespace ws::characters
