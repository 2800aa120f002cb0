// Undo on one strand: strokes go back one at a time, at most ten deep, foam included.
#include <gtest/gtest.h>

#include "game/salon/HairUndo.h"
#include "game/salon/StrandFixture.h"
#include "platform/render/SpriteMesh.h"

namespace ws::test {
namespace {

struct UndoWorld : StrandWorld {
    UndoWorld() {
        undo = controller().gameObject()->AddComponent<HairUndo>();
        Frames(2);
    }
    // One touch on the strand's middle with the armed tool, then the finger off it.
    void Stroke(int frames = 4) {
        const Vec2 at{kRoot.x, kRoot.y + kReach * 0.5f * scale().y};
        Down(at);
        Frames(frames);
        Up(at);
        Frames(2);
    }
    HairUndo* undo = nullptr;
};

TEST(HairUndo, KeepsTheLastTenStrokesAndGivesEachBackExactly) {
    UndoWorld w;
    w.SetScaleY(0.2f);
    w.Frames(2);
    w.controller().Grower_bool = true;
    std::vector<float> before;
    for (int i = 0; i < 12; ++i) {
        before.push_back(w.scale().y);
        w.Stroke(2);
        ASSERT_GT(w.scale().y, before.back()) << "stroke " << i << " grew nothing";
    }
    EXPECT_EQ(w.undo->depth(), HairUndo::kDepth);
    for (int i = 11; i >= 2; --i) {
        ASSERT_TRUE(w.undo->Undo());
        w.Frames(1);
        EXPECT_EQ(w.scale().y, before[static_cast<size_t>(i)]) << "undo to before stroke " << i;
    }
    EXPECT_FALSE(w.undo->Undo());
    EXPECT_EQ(w.scale().y, before[2]);
}

TEST(HairUndo, BringsBackTheFoamADyeCleared) {
    UndoWorld w;
    MainController& c = w.controller();
    c.Shampo_Bool = true;
    w.Stroke(3);
    const size_t foams = c.AllFoams.size();
    ASSERT_GT(foams, 0u);
    c.Bool_False();
    c.Color_Bool = true;
    c.HairColor_Selected = 0;
    const Color was = w.hair->game_obj->color;
    w.Stroke(10);
    w.Seconds(1.5f);  // the foam fades and is gone
    ASSERT_TRUE(c.AllFoams.empty());
    ASSERT_FALSE(w.hair->game_obj->color == was);
    ASSERT_TRUE(w.undo->Undo());
    w.Frames(1);
    EXPECT_EQ(c.AllFoams.size(), foams);
    EXPECT_EQ(w.hair->game_obj->color, was);
    // Undoing the shampoo takes the foam away again.
    ASSERT_TRUE(w.undo->Undo());
    w.Frames(1);
    EXPECT_TRUE(c.AllFoams.empty());
    EXPECT_FALSE(w.undo->Undo());
}

TEST(HairUndo, ATouchThatChangesNothingIsNoStroke) {
    UndoWorld w;
    w.Stroke();  // no tool armed
    EXPECT_EQ(w.undo->depth(), 0u);
    EXPECT_FALSE(w.undo->Undo());
}

}  // namespace
}  // namespace ws::test
