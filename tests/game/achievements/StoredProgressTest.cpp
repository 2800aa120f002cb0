#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/achievements/PlainNumber.h"
#include "game/achievements/RGF_GameData.h"
#include "game/flow/Keys.h"
#include "platform/storage/Preferences.h"
#include "support/TestWorld.h"

namespace ws {
namespace {

// Whatever the store holds under a progress key, what the game reads and shows is a finite
// number in range, in a short plain text.
TEST(StoredProgress, DamagedValuesReadAsNumbersInRange) {
    test::TestWorld world;
    struct Case {
        float stored;
        float read;
        const char* shown;
    };
    const Case cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), 0, "0"},
        {std::numeric_limits<float>::infinity(), 0, "0"},
        {-1e30f, 0, "0"},
        {1e-45f, 1e-45f, "0"},
        {1e30f, kPlainNumberMax, "1000000"},
        {30, 30, "30"},
        {12.5f, 12.5f, "12.5"},
    };
    for (const Case& c : cases) {
        Prefs::SetFloat(keys::AchievementKey("Game Win", keys::AchievementPart::Progress), c.stored);
        const float p = RGF_GameData::GetAchievementProgressData("Game Win");
        EXPECT_EQ(p, c.read) << c.stored;
        EXPECT_EQ(PlainNumber(p), c.shown) << c.stored;
    }
    EXPECT_EQ(PlainNumber(-1e30f), "-1000000");
    EXPECT_EQ(PlainNumber(0.166f), "0.17");
}

}  // namespace
}  // namespace ws
