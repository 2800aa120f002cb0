/*
 * Plays the dress-up panel through its click handlers and checks the rules behind them. Five
 * categories cycle through seven items each, and all but the dress draw on a shared budget of
 * twenty accessories. A press beyond the budget changes nothing and buzzes instead, and an
 * accessory thrown away gives its share back. The tests also follow what a press sets off
 * elsewhere: the delayed pulse of the finish button, the stored progress and the character's
 * reaction.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/dressup/DressUpWorld.h"
#include "game/salon/WorkingDrag.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/Preferences.h"

namespace ws::test {
namespace {

// Wraps one category's click, index and label behind the same calls, so that a test can run the
// same steps over every category.
struct Category {
    const char* name;
    std::function<void(MainController&)> press;
    std::function<int(MainController&)> index;
    std::function<std::string(MainController&)> text;
    bool budgeted;
};

// The order matters: the dress comes first and the budget test reaches the accessories by
// position, as cats[k + 1]. The click arguments differ between categories, yet the first press
// must still give item 0, so the argument does not pick the item.
std::vector<Category> Categories() {
    return {
        {"dress", [](MainController& c) { c.DressClick(); }, [](MainController& c) { return c.DressCount; },
         [](MainController& c) { return DressUpWorld::TextOf(c.DressText); }, false},
        {"cap", [](MainController& c) { c.Caps_Click(3); }, [](MainController& c) { return c.CapCount; },
         [](MainController& c) { return DressUpWorld::TextOf(c.CapText); }, true},
        {"glasses", [](MainController& c) { c.Glasses_Click(0); }, [](MainController& c) { return c.GlassCount; },
         [](MainController& c) { return DressUpWorld::TextOf(c.GlassText); }, true},
        {"clip", [](MainController& c) { c.Clips_Click(6); }, [](MainController& c) { return c.ClipsCount; },
         [](MainController& c) { return DressUpWorld::TextOf(c.ClipsText); }, true},
        {"necklace", [](MainController& c) { c.Necklaces_Click(1); },
         [](MainController& c) { return c.NecklaceCount; },
         [](MainController& c) { return DressUpWorld::TextOf(c.NecklaceText); }, true},
    };
}

TEST(DressUp, EveryCategoryCyclesSevenItemsFromTheFirstPress) {
    for (const Category& cat : Categories()) {
        SCOPED_TRACE(cat.name);
        DressUpWorld w;
        MainController& c = w.controller();
        // Nothing is chosen before the first press; -1 is what lets that press land on item 0.
        EXPECT_EQ(cat.index(c), -1);
        for (int press = 1; press <= 8; ++press) {
            cat.press(c);
            // Eight presses are one more than the seven items, so the last one wraps: (8 - 1) % 7
            // is 0 and the label reads "1 / 7" again.
            const int want = (press - 1) % 7;
            ASSERT_EQ(cat.index(c), want) << "press " << press;
            EXPECT_EQ(cat.text(c), std::to_string(want + 1) + " / 7");
        }
    }
}

TEST(DressUp, EachPressShowsItsItem) {
    DressUpWorld w;
    MainController& c = w.controller();
    // Each round spends two of the budget, a necklace and a cap, so eight rounds use 16 of 20 and
    // no press is refused.
    for (int press = 0; press < 8; ++press) {
        c.DressClick();
        c.Necklaces_Click(0);
        c.Caps_Click(0);
        const size_t i = static_cast<size_t>(press % 7);
        EXPECT_EQ(c.DressSp->mesh, c.Char1_Dress[i]);
        EXPECT_EQ(c.NeckLaceSp->sprite, c.Necklace[i]);
        // The controller keeps the accessory it placed last in obb, which is the cap here because
        // it was pressed last in the round.
        GameObject* cap = c.obb.get();
        ASSERT_NE(cap, nullptr);
        EXPECT_EQ(cap->GetComponentInChildren<SpriteRenderer>(true)->sprite, c.Caps[i]);
        EXPECT_EQ(cap->transform()->parent(), c.FaceObj.get());
        const Vec3 p = cap->transform()->localPosition();
        EXPECT_TRUE(p.x >= 0.1f && p.x <= 2.0f && p.y >= 0.1f && p.y <= 2.0f && p.z == 0) << p.x << ", " << p.y;
        EXPECT_EQ(cap->transform()->localScale().y, 1.0f);
        EXPECT_NE(cap->GetComponent<WorkingDrag>(), nullptr);
    }
    // Only the caps add a child to the face. A necklace changes the sprite of the one renderer it
    // has, although it costs budget all the same.
    EXPECT_EQ(w.placedCount(), 8);
}

// Twenty accessory actions in any mix use the budget up; the dress never counts.
TEST(DressUp, TwentyAccessoryPressesInAnyMixExhaustTheBudget) {
    struct Mix {
        const char* name;
        std::vector<int> perCategory;  // presses of cap, glasses, clip, necklace
    };
    const Mix mixes[] = {{"caps only", {20, 0, 0, 0}}, {"five each", {5, 5, 5, 5}}, {"clips and a necklace", {0, 0, 19, 1}}};
    for (const Mix& mix : mixes) {
        SCOPED_TRACE(mix.name);
        DressUpWorld w;
        MainController& c = w.controller();
        const auto cats = Categories();
        // Nine dress presses leave the index at (9 - 1) % 7 = 1, and they must take nothing from
        // the twenty. The one more press at the end then moves it to 2.
        for (int d = 0; d < 9; ++d) c.DressClick();
        for (size_t k = 0; k < 4; ++k)
            for (int n = 0; n < mix.perCategory[k]; ++n) cats[k + 1].press(c);
        ASSERT_EQ(c.ObjCount, 20);
        EXPECT_EQ(w.vibration.count, 0);

        // Taken with the budget used up, to show that the refused presses below place nothing and
        // do not move the reaction counter either.
        const int placed = w.placedCount();
        const int sounds = c.SoundCount;
        // One refused press for each accessory, each with its own buzz, which makes four.
        for (size_t k = 1; k < cats.size(); ++k) {
            const int index = cats[k].index(c);
            const std::string text = cats[k].text(c);
            cats[k].press(c);
            EXPECT_EQ(cats[k].index(c), index) << cats[k].name;
            EXPECT_EQ(cats[k].text(c), text) << cats[k].name;
        }
        EXPECT_EQ(w.vibration.count, 4);
        EXPECT_EQ(c.ObjCount, 20);
        EXPECT_EQ(w.placedCount(), placed);
        EXPECT_EQ(c.SoundCount, sounds);
        c.DressClick();  // no budget for the dress
        EXPECT_EQ(c.DressCount, 2);
        EXPECT_EQ(w.vibration.count, 4);
    }
}

TEST(DressUp, AThrownAwayCapAllowsExactlyOneMore) {
    DressUpWorld w;
    MainController& c = w.controller();
    for (int n = 0; n < 20; ++n) c.Caps_Click(0);
    w.Frames(2);
    ASSERT_EQ(w.placedCount(), 20);

    // The last cap, dragged well away from the face and dropped.
    Transform* cap = c.obb->transform();
    const Vec3 at = cap->position();
    // Down, move and up are spread over frames so that the drag runs through real pointer input.
    // The cap moves 3.5 on both axes, almost 5 units in all.
    w.Down({at.x, at.y});
    w.Frames(1);
    w.Move({at.x - 3.5f, at.y - 3.5f});
    w.Frames(2);
    w.Up({at.x - 3.5f, at.y - 3.5f});
    w.Frames(1);
    // The budget is given back at the drop, while the cap itself leaves the face only after its
    // exit, which is why the number placed is read half a second later.
    EXPECT_EQ(c.ObjCount, 19);
    w.Seconds(0.5f);
    EXPECT_EQ(w.placedCount(), 19);

    // The freed place takes the count from 19 back to 20 without a buzz; the next press is refused
    // again.
    c.Caps_Click(0);
    EXPECT_EQ(c.ObjCount, 20);
    EXPECT_EQ(w.vibration.count, 0);
    c.Caps_Click(0);
    EXPECT_EQ(w.vibration.count, 1);
    w.Frames(1);
    EXPECT_EQ(w.placedCount(), 20);
}

TEST(DressUp, EveryPressPulsesTheFinishButtonAfterThreeSeconds) {
    DressUpWorld w;
    MainController& c = w.controller();
    Transform* finish = c.GoBtn2.get();
    ASSERT_NE(finish, nullptr);
    // Uses the budget up first, to show that a refused press starts the finish button's wait just
    // as an accepted one does.
    for (int n = 0; n < 20; ++n) c.Clips_Click(0);
    for (const Category& cat : Categories()) {
        SCOPED_TRACE(cat.name);
        // Lets the pulse from earlier presses pass before the scale is put back to 1, so that what
        // is measured belongs to the press that follows.
        w.Seconds(3.5f);
        finish->SetLocalScale({1, 1, 1});
        cat.press(c);  // every accessory press is at the budget here
        // Just short of the three seconds the button must still be at rest; at 3.4 seconds it has
        // grown to 1.1.
        w.Seconds(2.9f);
        EXPECT_FLOAT_EQ(finish->localScale().x, 1.0f);
        w.Seconds(0.5f);
        EXPECT_NEAR(finish->localScale().x, 1.1f, 1e-4f);
        EXPECT_NEAR(finish->localScale().z, 1.1f, 1e-4f);
    }
    // Four accessory presses were refused, and the dress press was not.
    EXPECT_EQ(w.vibration.count, 4);
}

// Every fifth press of a counted category adds 10; clips and necklaces never count.
TEST(DressUp, CategoryProgressOnEveryFifthPress) {
    struct Row {
        const char* category;
        int presses;
        const char* key;
        float want;
    };
    // Progress moves in steps, not per press: nine dresses still give 10, and the tenth brings 20.
    const Row rows[] = {
        {"cap", 4, "All Hats", 0},     {"cap", 5, "All Hats", 10},        {"cap", 10, "All Hats", 20},
        {"glasses", 5, "All Glasses", 10}, {"dress", 9, "All Dresses", 10}, {"dress", 10, "All Dresses", 20},
    };
    const char* all[] = {"All Hats", "All Glasses", "All Dresses"};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.category) + " x" + std::to_string(row.presses));
        DressUpWorld w;
        MainController& c = w.controller();
        for (const Category& cat : Categories())
            if (std::string(cat.name) == row.category)
                for (int n = 0; n < row.presses; ++n) cat.press(c);
        // The other two keys are read as well, so progress written to the wrong category fails the
        // row.
        for (const char* key : all) EXPECT_FLOAT_EQ(Prefs::GetFloat(key, 0), key == std::string(row.key) ? row.want : 0) << key;
    }
    for (const char* uncounted : {"clip", "necklace"}) {
        SCOPED_TRACE(uncounted);
        DressUpWorld w;
        MainController& c = w.controller();
        for (const Category& cat : Categories())
            if (std::string(cat.name) == uncounted)
                for (int n = 0; n < 15; ++n) cat.press(c);
        // Fifteen presses would have made three steps and stay within the budget. The key must be
        // absent altogether, which is stricter than reading 0.
        for (const char* key : all) EXPECT_FALSE(Prefs::HasKey(key)) << key;
    }
}

TEST(DressUp, EveryThirdPressMakesTheCharacterReact) {
    DressUpWorld w;
    MainController& c = w.controller();
    // Three different categories share one counter: it reaches 2, and the third press sets it back
    // to 0.
    c.DressClick();
    c.Clips_Click(0);
    EXPECT_EQ(c.SoundCount, 2);
    c.Necklaces_Click(0);
    EXPECT_EQ(c.SoundCount, 0);
}

}  // namespace
}  // namespace ws::test
