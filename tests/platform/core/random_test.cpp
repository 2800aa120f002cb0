/*
 * Checks the limits and repeatability of the random generator, and the angle conversions of the
 * math code.
 */
#include <gtest/gtest.h>

#include "platform/core/Math.h"
#include "platform/core/Random.h"

using namespace ws;

TEST(RandomGen, RangesFollowTheConventions) {
    // A fixed seed repeats the same draws on each run.
    Random::InitState(123);
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 10000; ++i) {
        int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4) << "integer maximum is exclusive";
        sawMin |= v == 0;
        sawMaxMinusOne |= v == 3;
        float f = Random::Range(-0.03f, 0.03f);
        ASSERT_GE(f, -0.03f);
        ASSERT_LE(f, 0.03f);
        Vec3 p = Random::insideUnitSphere();
        ASSERT_LE(p.Dot(p), 1.0f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(RandomGen, SameSeedSameSequence) {
    Random::InitState(99);
    uint32_t a = Random::NextU32(), b = Random::NextU32();
    Random::InitState(99);
    EXPECT_EQ(a, Random::NextU32());
    EXPECT_EQ(b, Random::NextU32());
}

TEST(MathQuat, EulerRoundTripAndDeltaAngle) {
    struct Case { Vec3 e; };
    // 270 must come back as 270 rather than the equivalent -90, and 359 rather than -1.
    for (Vec3 e : {Vec3{0, 0, 90}, Vec3{0, 0, 270}, Vec3{10, 20, 30}, Vec3{0, 0, 359}}) {
        Vec3 back = Quat::Euler(e).EulerAngles();
        EXPECT_NEAR(back.x, e.x, 1e-2);
        EXPECT_NEAR(back.y, e.y, 1e-2);
        EXPECT_NEAR(back.z, e.z, 1e-2);
    }
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
    // 2024 less five turns is 224, and the shorter way there is 224 - 360 = -136.
    EXPECT_FLOAT_EQ(DeltaAngle(0, 2024), -136);
}
