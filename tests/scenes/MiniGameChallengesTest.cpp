// The challenges a child is dealt: six differences a finger can hit in each, kept in step with
// the art's own description that the gallery draws.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "scenes/MiniGameChallenges.h"

using namespace ws;
using namespace ws::minigame;

namespace {

// The rectangles must cross on both axes. The comparisons are strict, so with a gap of 0 two that
// only share an edge, one ending at x = 120 and the other starting there, do not overlap.
bool Overlap(const SpotRect& a, const SpotRect& b, float gap) {
    return a.min.x < b.max.x + gap && b.min.x < a.max.x + gap && a.min.y < b.max.y + gap && b.min.y < a.max.y + gap;
}

TEST(MiniGameChallenges, EverySpotIsAFingerSizedTargetInsideThePictureApartFromTheOthers) {
    ASSERT_GE(Challenges().size(), 4u);
    for (const Challenge& c : Challenges()) {
        std::set<std::string> kinds;
        for (size_t i = 0; i < c.spots.size(); ++i) {
            const Difference& d = c.spots[i];
            const SpotRect r = TouchRect(d);
            kinds.insert(d.kind);
            EXPECT_GE(r.size().x, 120) << c.name << " " << i;
            EXPECT_GE(r.size().y, 120) << c.name << " " << i;
            EXPECT_GE(r.min.x, 0) << c.name << " " << i;
            EXPECT_GE(r.min.y, 0) << c.name << " " << i;
            EXPECT_LE(r.max.x, kPictureSize.x) << c.name << " " << i;
            EXPECT_LE(r.max.y, kPictureSize.y) << c.name << " " << i;
            // Comparing the two truths checks both directions: a "moved" difference must have two
            // distinct places, and one of another kind must have the same place in both pictures.
            EXPECT_EQ(std::string(d.kind) == "moved", !(d.first == d.second)) << c.name << " " << i;
            // Starting at i + 1 tests each pair once and never a spot against itself.
            for (size_t j = i + 1; j < c.spots.size(); ++j)
                EXPECT_FALSE(Overlap(r, TouchRect(c.spots[j]), 0)) << c.name << " " << i << " and " << j;
        }
        // The scripted plays miss in the top middle of a picture.
        for (const Difference& d : c.spots) {
            const SpotRect r = TouchRect(d);
            // The point (480, 60) must lie outside each touch rectangle, edges included, or a
            // scripted miss would count as a hit.
            EXPECT_FALSE(r.min.x <= 480 && 480 <= r.max.x && r.min.y <= 60 && 60 <= r.max.y) << c.name << " " << d.kind;
        }
        for (const char* k : {"colour", "missing", "moved"}) EXPECT_TRUE(kinds.count(k)) << c.name << " has no " << k;
    }
}

// Compares the compiled table with the JSON entry by entry, so both the order of the challenges
// and the order of the differences within them must agree.
TEST(MiniGameChallenges, TheTableMatchesTheArtsDescription) {
    std::ifstream in(WS_SOURCE_DIR "/assets/art/minigame/challenges.json");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    const auto j = nlohmann::json::parse(text.str());
    const auto& list = j.at("challenges");
    // Asserted before the loop, because the same index is used on both lists.
    ASSERT_EQ(list.size(), Challenges().size());
    for (size_t n = 0; n < list.size(); ++n) {
        const Challenge& c = Challenges()[n];
        // The JSON names pictures relative to its own folder, while the table holds names from the
        // assets root, hence the prefix.
        EXPECT_EQ("art/minigame/" + list[n].at("first").get<std::string>(), c.first);
        EXPECT_EQ("art/minigame/" + list[n].at("second").get<std::string>(), c.second);
        const auto& diffs = list[n].at("differences");
        ASSERT_EQ(diffs.size(), c.spots.size()) << c.name;
        for (size_t i = 0; i < diffs.size(); ++i) {
            const auto& d = diffs[i];
            const Difference& s = c.spots[i];
            EXPECT_EQ(d.at("kind").get<std::string>(), s.kind) << c.name << " " << i;
            EXPECT_EQ(d.at("x").get<float>(), s.first.x) << c.name << " " << i;
            EXPECT_EQ(d.at("y").get<float>(), s.first.y) << c.name << " " << i;
            // x2 and y2 are optional and fall back to x and y: an entry with x = 200 and no x2
            // expects second.x to be 200, as for a difference that does not move.
            EXPECT_EQ(d.value("x2", d.at("x").get<float>()), s.second.x) << c.name << " " << i;
            EXPECT_EQ(d.value("y2", d.at("y").get<float>()), s.second.y) << c.name << " " << i;
            EXPECT_EQ(d.at("r").get<float>(), s.r) << c.name << " " << i;
        }
    }
}

}  // namespace
