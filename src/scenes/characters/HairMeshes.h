#pragma once
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace ws {
struct SpriteMesh;
class Texture;
}  // namespace ws

namespace ws::characters {

// The one strand shape every strand of a character shares, in the strand's local units: root at
// the origin, growing along +y. `squash` is the typical local y scale the strands rest at, so
// curls and lobes are drawn taller in the mesh and read round once the strand is scaled.
struct StrandShape {
    float length = 4.8f;
    float width = 0.6f;
    float squash = 0.4f;
    static constexpr int kBones = 4;
    float BoneSpacing() const { return length / kBones; }
};

// Where bone b sits in the strand's space when the meshes are bound (b = 0 at the root).
Vec3 BonePosition(const StrandShape& s, int b);

std::shared_ptr<SpriteMesh> PlainStrand(const StrandShape& s, std::shared_ptr<Texture> tex);
// Frame f (1 = barely styled) of n - 1 styled frames.
std::shared_ptr<SpriteMesh> WaveFrame(const StrandShape& s, std::shared_ptr<Texture> tex, int f, int n);
std::shared_ptr<SpriteMesh> CoilFrame(const StrandShape& s, std::shared_ptr<Texture> tex, int f, int n);
std::shared_ptr<SpriteMesh> BraidFrame(const StrandShape& s, std::shared_ptr<Texture> tex, int f, int n);

}  // namespace ws::characters
