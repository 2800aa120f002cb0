#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Image.h"

namespace ws {

// The part of an image that a fill shows, as triangles in the unit square (0,0 bottom-left to
// 1,1 top-right); the image maps it onto its rectangle and its sprite's region.
struct FillShape {
    std::vector<Vec2> points;
    std::vector<int> triangles;
    void Clear() { points.clear(); triangles.clear(); }
};

void MakeFillShape(Image::Type type, Image::FillMethod method, int origin, bool clockwise, float amount, FillShape& out);

// Total area of the shape's triangles (the unit square is 1).
float FillShapeArea(const FillShape& s);

}  // namespace ws
