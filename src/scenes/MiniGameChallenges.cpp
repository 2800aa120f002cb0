/*
 * Holds the fixed table of picture pairs with their six differences each, and works out the area
 * that answers a tap on one difference. The scene builder walks the table once and uses a spot's
 * position in its list as the index for both pictures and for the click callback.
 */
#include "scenes/MiniGameChallenges.h"

#include <algorithm>

namespace ws::minigame {

// The same table as art/minigame/challenges.json (the art gallery draws that one; a test keeps
// the two in step). Every difference is one a small child finds: a colour, something missing
// or added, a changed shape, something moved.
const std::vector<Challenge>& Challenges() {
    // Built on the first call and kept until the program ends, so callers may hold references into
    // it. Each entry needs exactly six spots: a seventh does not compile, but a missing one would
    // compile as a spot with a null kind and zero radius.
    static const std::vector<Challenge> table = {
        {"garden", "art/minigame/challenge1_a.png", "art/minigame/challenge1_b.png", {{
             {"colour", {330, 170}, {330, 170}, 84},
             {"missing", {800, 120}, {800, 120}, 62},
             {"extra", {200, 330}, {200, 330}, 66},
             {"glyph", {620, 300}, {620, 300}, 66},
             {"colour", {700, 640}, {700, 640}, 66},
             {"moved", {860, 560}, {860, 420}, 70},
         }}},
        {"shelf", "art/minigame/challenge2_a.png", "art/minigame/challenge2_b.png", {{
             {"colour", {380, 220}, {380, 220}, 84},
             {"missing", {820, 220}, {820, 220}, 78},
             {"extra", {800, 680}, {800, 680}, 62},
             {"glyph", {830, 480}, {830, 480}, 78},
             {"colour", {620, 470}, {620, 470}, 90},
             {"moved", {160, 680}, {320, 680}, 62},
         }}},
        {"sea", "art/minigame/challenge3_a.png", "art/minigame/challenge3_b.png", {{
             {"colour", {150, 640}, {150, 640}, 66},
             {"missing", {320, 260}, {320, 260}, 62},
             {"extra", {880, 500}, {880, 500}, 62},
             {"glyph", {760, 640}, {760, 640}, 66},
             {"colour", {560, 200}, {560, 200}, 84},
             {"moved", {140, 140}, {140, 320}, 62},
         }}},
        {"party", "art/minigame/challenge4_a.png", "art/minigame/challenge4_b.png", {{
             {"colour", {300, 230}, {300, 230}, 78},
             {"missing", {400, 420}, {400, 420}, 62},
             {"extra", {540, 440}, {540, 440}, 62},
             {"glyph", {380, 620}, {380, 620}, 72},
             {"colour", {140, 600}, {140, 600}, 90},
             {"moved", {700, 420}, {840, 420}, 62},
         }}},
    };
    return table;
}

// Taking the minimum and maximum per axis makes the direction of a move irrelevant. The garden's
// moved object, {860, 560} to {860, 420} with radius 70, gives {790, 350} to {930, 630}, an area
// of 140 by 280. An unmoved spot gives a square with sides of twice the radius.
SpotRect TouchRect(const Difference& d) {
    const Vec2 lo{std::min(d.first.x, d.second.x) - d.r, std::min(d.first.y, d.second.y) - d.r};
    const Vec2 hi{std::max(d.first.x, d.second.x) + d.r, std::max(d.first.y, d.second.y) + d.r};
    return {lo, hi};
}

}  // namespace ws::minigame
