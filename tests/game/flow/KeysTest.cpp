/*
 * Pins the text that saved state is stored under and the values read before anything has been
 * written. The first test compares built keys with spelled-out strings and needs no world. The
 * second needs an empty store, so it sets up a TestWorld, reads the key holders before and after
 * writing, and then looks at the raw preferences beneath them.
 */
#include <gtest/gtest.h>

#include "game/flow/Keys.h"
#include "support/TestWorld.h"

using namespace ws;
using namespace ws::keys;

namespace {

TEST(Keys, BuiltKeysRunNamesTogetherWithTheirSuffix) {
    struct Case {
        std::string key, want;
    } cases[] = {
        {LockKey("Panda", LockPart::Videos), "PandaV"},
        {LockKey("Panda", LockPart::Open), "Panda"},
        {StrandKey("All_CatHairs", "Front", "Hair3", StrandPart::ScaleY), "All_CatHairsFrontHair3Scale_YVal"},
        {StrandKey("G", "P", "S", StrandPart::RotZ), "GPSRot_ZVal"},
        {StrandKey("G", "P", "S", StrandPart::PosX), "GPSPos_XVal"},
        {StrandKey("G", "P", "S", StrandPart::PosY), "GPSPos_YVal"},
        {StrandKey("G", "P", "S", StrandPart::Color), "GPSColor_Val"},
        {StrandKey("G", "P", "S", StrandPart::Type), "GPSType_Val"},
        // Different splits of the same names share one saved state.
        {StrandKey("AB", "C", "D", StrandPart::PosY), StrandKey("A", "BC", "D", StrandPart::PosY)},
        {AchievementKey("Game Win", AchievementPart::Progress), "Game Win"},
        {AchievementKey("Game Win", AchievementPart::Unlock), "Game Winunlock"},
        {AchievementKey("Winner", AchievementPart::Claimed), "isWinner"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.key, c.want);
}

TEST(Keys, AbsentKeysReadTheirCatalogueDefaultUntilWritten) {
    test::TestWorld world;
    EXPECT_EQ(Firs.Get(), 0);
    EXPECT_EQ(RatePopupCount.Get(), 1);
    EXPECT_FALSE(StartDate.Exists());
    EXPECT_EQ(ShowBanner.Get(1), 1);  // the holder's own field is the default
    Firs.Set(1);
    RatePopupCount.Set(4);
    EXPECT_EQ(Firs.Get(), 1);
    EXPECT_EQ(RatePopupCount.Get(), 4);
    // Reading past the holders pins the stored names themselves, small r in ratePopupCount
    // included. The fallback of 0 differs from the written 1 and 4, so a renamed key fails here.
    EXPECT_EQ(world.prefs().GetInt("Firs", 0), 1);
    EXPECT_EQ(world.prefs().GetInt("ratePopupCount", 0), 4);
}

}  // namespace
