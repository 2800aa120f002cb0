/*
 * Checks EaseValue against a table of known points for each listed curve, then looks more closely
 * at the start of InBounce, where five even samples are too coarse to show the small hops.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

using namespace ws;

namespace {

struct Row {
    Ease ease;
    float v[5];  // at t = 0, 0.25, 0.5, 0.75, 1
};

// Reference values of the standard Penner curves (Back 1.70158, Elastic period 0.3 / 0.45).
const Row kRows[] = {
    {Ease::Linear, {0.0f, 0.250000f, 0.500000f, 0.750000f, 1.0f}},
    {Ease::InSine, {0.0f, 0.076120f, 0.292893f, 0.617317f, 1.0f}},
    {Ease::OutSine, {0.0f, 0.382683f, 0.707107f, 0.923880f, 1.0f}},
    {Ease::InOutSine, {0.0f, 0.146447f, 0.500000f, 0.853553f, 1.0f}},
    {Ease::InQuad, {0.0f, 0.062500f, 0.250000f, 0.562500f, 1.0f}},
    {Ease::OutQuad, {0.0f, 0.437500f, 0.750000f, 0.937500f, 1.0f}},
    {Ease::InOutQuad, {0.0f, 0.125000f, 0.500000f, 0.875000f, 1.0f}},
    {Ease::InCubic, {0.0f, 0.015625f, 0.125000f, 0.421875f, 1.0f}},
    {Ease::OutCubic, {0.0f, 0.578125f, 0.875000f, 0.984375f, 1.0f}},
    {Ease::InOutCubic, {0.0f, 0.062500f, 0.500000f, 0.937500f, 1.0f}},
    {Ease::InBack, {0.0f, -0.064137f, -0.087698f, 0.182590f, 1.0f}},
    {Ease::OutBack, {0.0f, 0.817410f, 1.087697f, 1.064137f, 1.0f}},
    {Ease::InOutBack, {0.0f, -0.099682f, 0.500000f, 1.099682f, 1.0f}},
    {Ease::InElastic, {0.0f, -0.005524f, -0.015625f, 0.088388f, 1.0f}},
    {Ease::OutElastic, {0.0f, 0.911612f, 1.015625f, 1.005524f, 1.0f}},
    {Ease::InOutElastic, {0.0f, 0.011969f, 0.500000f, 0.988031f, 1.0f}},
    {Ease::InBounce, {0.0f, 0.027344f, 0.234375f, 0.527344f, 1.0f}},
    {Ease::OutBounce, {0.0f, 0.472656f, 0.765625f, 0.972656f, 1.0f}},
    {Ease::InOutBounce, {0.0f, 0.117188f, 0.500000f, 0.882812f, 1.0f}},
};

// The table is rounded to six decimals, so the tolerance of 2e-5 leaves room for that and for
// float error. Back and Elastic go below 0 or above 1 on purpose, so results must not be clamped.
TEST(Ease, EveryCurveMatchesItsReferenceValues) {
    const float ts[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (const Row& r : kRows)
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(EaseValue(r.ease, ts[i]), r.v[i], 2e-5f) << "curve " << static_cast<int>(r.ease) << " t=" << ts[i];
}

TEST(Ease, InBounceHopsLowThenRises) {
    // Small bounces near the start: the curve dips back to zero between them.
    EXPECT_NEAR(EaseValue(Ease::InBounce, 1.0f - 2.5f / 2.75f), 0.0f, 1e-5f);
    // InBounce(t) is 1 - OutBounce(1 - t), and OutBounce touches 1 where its arcs meet, at 2/2.75
    // and 2.5/2.75. Mirrored, the zeros lie at t = 0.2727 here and t = 0.0909 above.
    EXPECT_NEAR(EaseValue(Ease::InBounce, 1.0f - 2.0f / 2.75f), 0.0f, 1e-5f);
    // Between the first two zeros the curve stays low, about 0.012 at t = 0.1, and by t = 0.9 it
    // has climbed to about 0.924.
    EXPECT_LT(EaseValue(Ease::InBounce, 0.1f), 0.05f);
    EXPECT_GT(EaseValue(Ease::InBounce, 0.9f), 0.9f);
}

}  // namespace
