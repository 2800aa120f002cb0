#pragma once
#include <array>
#include <vector>

#include "platform/core/Math.h"

namespace ws::minigame {

// Where one difference sits, in picture pixels from the top-left corner, y down. A moved
// object sits elsewhere in the second picture; everything else sits in the same place.
struct Difference {
    const char* kind;  // colour, missing, extra, moved, glyph (a changed shape) or size
    Vec2 first;
    Vec2 second;
    float r;  // the mark's radius
};

struct Challenge {
    const char* name;
    const char* first;   // the two pictures' assets
    const char* second;
    std::array<Difference, 6> spots;
};

inline constexpr Vec2 kPictureSize{960, 760};

const std::vector<Challenge>& Challenges();

// The touch rectangle of a difference, the same in both pictures: it holds the mark in each,
// so a moved object answers where it was and where it went.
struct SpotRect {
    Vec2 min, max;
    Vec2 centre() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
};
SpotRect TouchRect(const Difference& d);

}  // namespace ws::minigame
