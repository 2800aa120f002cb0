/*
 * Builds the visible part of an image as triangles in the unit square. MakeFillShape empties the
 * output, then hands over to AddQuad for whole and straight fills or to Radial for a fan around
 * the centre. Radial appends to the lists, so it relies on that clearing.
 */
#include "platform/ui/ImageFill.h"

#include <algorithm>
#include <cmath>

namespace ws {
namespace {

void AddQuad(FillShape& out, float x0, float y0, float x1, float y1) {
    out.points = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    out.triangles = {0, 1, 2, 0, 2, 3};
}

// Where a ray from the centre at `deg` leaves the unit square.
Vec2 Boundary(float deg) {
    float a = deg * kDeg2Rad;
    Vec2 d{std::cos(a), std::sin(a)};
    // Stretches the longer component to 0.5, the distance from centre to side: 45 degrees gives
    // the corner (1, 1), 0 degrees gives (1, 0.5).
    float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
    return {0.5f + d.x * t, 0.5f + d.y * t};
}

// A quarter clockwise from the bottom sweeps 90 degrees from 270. The corner at 225 is met after
// 45, so the fan is centre, (0.5, 0), (0, 0), (0, 0.5): two triangles.
void Radial(int origin, bool clockwise, float amount, FillShape& out) {
    static constexpr float kStart[4] = {270, 0, 90, 180};  // bottom, right, top, left
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = amount * 360.0f;
    const float dir = clockwise ? -1.0f : 1.0f;

    out.points.push_back({0.5f, 0.5f});
    out.points.push_back(Boundary(start));
    // The square's corners inside the sweep, in the order the sweep meets them.
    float rel[4];
    int n = 0;
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Degrees travelled from start to this corner. Adding 720 keeps the argument positive,
        // since fmod returns the sign of its input.
        float r = std::fmod((corner - start) * dir + 720.0f, 360.0f);
        if (r > 0 && r < sweep && n < 4) rel[n++] = r;
    }
    // Insertion sort: std::sort on four floats trips a false array-bounds warning in GCC 12.
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && rel[j - 1] > rel[j]; --j) std::swap(rel[j - 1], rel[j]);
    for (int i = 0; i < n; ++i) out.points.push_back(Boundary(start + dir * rel[i]));
    out.points.push_back(Boundary(start + dir * sweep));
    for (int i = 1; i + 1 < static_cast<int>(out.points.size()); ++i) {
        out.triangles.push_back(0);
        out.triangles.push_back(i);
        out.triangles.push_back(i + 1);
    }
}

}  // namespace

void MakeFillShape(Image::Type type, Image::FillMethod method, int origin, bool clockwise, float amount,
                   FillShape& out) {
    out.Clear();
    if (type == Image::Type::Simple) return AddQuad(out, 0, 0, 1, 1);
    amount = Clamp01(amount);
    if (amount <= 0) return;
    switch (method) {
        case Image::FillMethod::Horizontal:
            // An origin other than 1 counts as left; from the right, 0.3 covers x from 0.7 to 1.
            return origin == 1 ? AddQuad(out, 1 - amount, 0, 1, 1) : AddQuad(out, 0, 0, amount, 1);
        case Image::FillMethod::Vertical:
            return origin == 1 ? AddQuad(out, 0, 1 - amount, 1, 1) : AddQuad(out, 0, 0, 1, amount);
        case Image::FillMethod::Radial360:
            return Radial(origin, clockwise, amount, out);
    }
}

// Half the cross product per triangle, made positive because a clockwise fan winds the other way
// from a quad.
float FillShapeArea(const FillShape& s) {
    float area = 0;
    for (size_t i = 0; i + 2 < s.triangles.size(); i += 3) {
        Vec2 a = s.points[static_cast<size_t>(s.triangles[i])];
        Vec2 b = s.points[static_cast<size_t>(s.triangles[i + 1])];
        Vec2 c = s.points[static_cast<size_t>(s.triangles[i + 2])];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace ws
