#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

namespace ws::characters {

enum class StrandStyle { Plain, Curl1, Curl2, Braid };

// Which look a strand shows: the style and how far it is wound (0 plain .. 1 fully styled).
struct StrandFrame {
    StrandStyle style = StrandStyle::Plain;
    float k = 0;
};

// How one strand is drawn this frame. `spine` runs from the root to the tip in world units
// (the hanging bones); the width is the strand's own and never follows its length.
struct StrandLook {
    std::vector<Vec2> spine;
    float rootHalfWidth = 0.3f;
    Color color = Color::White();
    float shade = 1;  // 1 in front; strands behind the head sit a little in shadow
    StrandFrame frame;
};

// A strand as flat-coloured triangles: a tapered ribbon lit from the upper left (a soft
// highlight along the lit side, a darker underside, a thin darker outline, soft edges) and,
// for the styles, ringlets, a coil or a plait laid along the same curve. Appends to v and idx
// (indices into v).
void BuildStrand(const StrandLook& look, std::vector<DrawVertex>& v, std::vector<int>& idx);

// The spine smoothed through its joints, at even steps of arc length (n >= 2 points).
std::vector<Vec2> SmoothSpine(const std::vector<Vec2>& joints, int n);
float SpineLength(const std::vector<Vec2>& spine);

}  // namespace ws::characters
