/*
 * Checks how a DrawList orders its items and stores their geometry, without a renderer. Items go
 * in through Add or AddQuad and share one vertex and one index array; Sort then rearranges the
 * items. Each item's submission number breaks ties and lets the test trace it back to its source.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/DrawList.h"

using namespace ws;

namespace {

TEST(DrawList, SortsByPassThenOrderThenDepthThenSubmission) {
    // Overlay follows World even at order -50. Within order 0 the larger depth is drawn first, 3
    // then 1 then -2, and the two entries at depth 1 keep their submission order.
    struct Entry {
        const char* name;
        DrawPass pass;
        int order;
        float depth;
    };
    // Submission order is the table's order.
    const Entry entries[] = {
        {"overlay", DrawPass::Overlay, -50, 0},
        {"order5", DrawPass::World, 5, 0},
        {"order0-near", DrawPass::World, 0, -2},
        {"order0-far", DrawPass::World, 0, 3},
        {"order0-mid-a", DrawPass::World, 0, 1},
        {"order0-mid-b", DrawPass::World, 0, 1},
        {"negative", DrawPass::World, -1, -100},
        {"overlay-low", DrawPass::Overlay, -60, 5},
    };
    const std::vector<std::string> expected = {"negative",     "order0-far", "order0-mid-a", "order0-mid-b",
                                               "order0-near",  "order5",     "overlay-low",  "overlay"};
    DrawList list;
    const DrawVertex v[3] = {};
    const int idx[3] = {0, 1, 2};
    for (const auto& e : entries) list.Add(e.pass, e.order, e.depth, nullptr, v, 3, idx, 3);
    list.Sort();
    std::vector<std::string> got;
    // seq counts submissions from zero, so it indexes the table as long as the list started empty
    // and each entry added one item.
    for (const auto& it : list.items()) got.push_back(entries[it.seq].name);
    EXPECT_EQ(got, expected);
}

TEST(DrawList, QuadKeepsItsGeometryAndClearStartsOver) {
    DrawList list;
    const Vec2 c[4] = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
    list.AddQuad(DrawPass::World, 0, 0, nullptr, c, {0.25f, 0}, {0.75f, 0.5f}, Color::FromBytes(1, 2, 3, 4));
    ASSERT_EQ(list.items().size(), 1u);
    ASSERT_EQ(list.vertices().size(), 4u);
    ASSERT_EQ(list.indices().size(), 6u);
    // Bottom corners take the image's lower row (v runs down the image).
    EXPECT_EQ(list.vertices()[0].uv, (Vec2{0.25f, 0.5f}));
    // Corner 2 is the top right, so it takes the larger u and the smaller v.
    EXPECT_EQ(list.vertices()[2].uv, (Vec2{0.75f, 0}));
    EXPECT_EQ(list.vertices()[1].a, 4);
    list.SetClip(1, 2, 3, 4);
    list.AddQuad(DrawPass::Overlay, 0, 0, nullptr, c, {0, 0}, {1, 1}, Color::White());
    // A clip applies to quads added after it is set; the first quad stays unclipped.
    EXPECT_TRUE(list.items()[1].hasClip);
    EXPECT_EQ(list.items()[1].clip[3], 4);
    EXPECT_FALSE(list.items()[0].hasClip);
    list.Clear();
    EXPECT_TRUE(list.items().empty());
    // Clear must also drop the clip and restart the submission and vertex counters, or this quad
    // would inherit state from the previous frame.
    list.AddQuad(DrawPass::World, 0, 0, nullptr, c, {0, 0}, {1, 1}, Color::White());
    EXPECT_EQ(list.items()[0].seq, 0u);
    EXPECT_FALSE(list.items()[0].hasClip);
    EXPECT_EQ(list.items()[0].firstVertex, 0u);
}

}  // namespace
