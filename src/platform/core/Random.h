#pragma once
#include <cstdint>

#include "platform/core/Math.h"

namespace ws {

// The one seeded generator (xoshiro128**): the same seed gives the same game.
class Random {
public:
    static void InitState(uint64_t seed);
    static uint32_t NextU32();
    // [min, max) for integers; min when max <= min.
    static int Range(int min, int maxExclusive);
    // [min, max], both ends included.
    static float Range(float min, float max);
    static float value();  // [0, 1]
    static Vec3 insideUnitSphere();
    static Vec2 insideUnitCircle();

private:
    static uint32_t s_[4];
};

}  // namespace ws
