#pragma once

namespace ws {

class DrawList;

// Anything that puts triangles into the frame's draw list: sprite renderers, meshes,
// particles, and each UI canvas (which draws its whole tree).
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void Draw(DrawList& list) = 0;
};

}  // namespace ws
