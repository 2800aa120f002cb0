// Hair ties on the real working scene: what a tie gathers, letting go when picked up or thrown
// away, the shared budget, and the kept ties coming back where the look is shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/salon/HairGather.h"
#include "game/salon/HairTie.h"
#include "game/salon/HairTies.h"
#include "game/salon/SalonWorld.h"
#include "game/salon/WorkingDrag.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "platform/storage/Preferences.h"
#include "scenes/GameScenes.h"
#include "scenes/characters/Characters.h"

namespace ws::test {
namespace {

class Salon : public SalonWorld {
public:
    Salon() : SalonWorld(0) {
        world.Open("3.WorkingScene", BuildWorkingScene);
        Frames(2);
        controller().GoBtn_Click();
        Frames(2);
    }
    // A tie from the sixth button, put down at `at` on the face (the face's units).
    HairTie* Place(Vec2 at) {
        // A changed obb is the sign that Ties_Click made a tie; an unchanged one gives null, as
        // when the budget is full.
        GameObject* before = controller().obb.get();
        controller().Ties_Click(0);
        GameObject* go = controller().obb.get();
        if (!go || go == before) return nullptr;
        Frames(1);
        go->transform()->SetLocalPosition({at.x, at.y, 0});
        // The handlers are called directly, with no finger involved. The position is set first
        // because the release is what puts the tie down where it then stands.
        go->GetComponent<WorkingDrag>()->OnPointerDown();
        go->GetComponent<WorkingDrag>()->OnPointerUp();
        return go->GetComponent<HairTie>();
    }
    // Looks the cat up afresh on each call and returns its gathered strands in the order of
    // Strands, so two results can be compared element by element.
    std::vector<GameObject*> Held() {
        std::vector<GameObject*> out;
        for (GameObject* s : characters::Strands(GameObject::Find("Cat")))
            if (HairGather::Of(*s)) out.push_back(s);
        return out;
    }
};

// Positions in the face's units: the first two lie within reach of hair, and the last counts as
// thrown away when a tie is released there.
constexpr Vec2 kRight{1.9f, -0.1f}, kCrown{0.1f, 1.9f}, kFarBelow{0, -6};

TEST(HairTies, ATieGathersOnlyTheStrandsNearItAndLetsGoWhenPickedUp) {
    Salon s;
    HairTie* tie = s.Place(kRight);
    ASSERT_NE(tie, nullptr);
    EXPECT_EQ(tie->kind, TieKind::Tie);
    const std::vector<GameObject*> held = s.Held();
    ASSERT_GE(held.size(), 3u);
    EXPECT_EQ(static_cast<int>(held.size()), tie->held());
    Transform* face = s.controller().FaceObj.get();
    for (GameObject* strand : held) {
        // Every one passes near the tie and could reach it; none comes from the far side.
        EXPECT_GT(face->InverseTransformPoint(strand->transform()->position()).x, 0) << strand->name();
    }
    EXPECT_NE(GameObject::Find("Ponytail"), nullptr);
    // Gathering draws the strands differently; their own state, which is saved, is untouched.
    const Vec3 scale = held[0]->transform()->localScale();
    s.Frames(5);
    EXPECT_EQ(held[0]->transform()->localScale(), scale);

    // Only the press is sent, so the strands must go loose while the tie is still in the hand,
    // without waiting for a release.
    tie->gameObject()->GetComponent<WorkingDrag>()->OnPointerDown();
    s.Frames(1);
    EXPECT_TRUE(s.Held().empty());
    EXPECT_EQ(tie->held(), 0);
}

TEST(HairTies, TheSecondPressIsTheBunRingAndTwoTiesNeverShareAStrand) {
    Salon s;
    // Both go to the same spot and so want the same strands. Ties_Click gets the same argument
    // both times, yet the second press gives a bun ring.
    HairTie* tie = s.Place(kCrown);
    HairTie* bun = s.Place(kCrown);
    ASSERT_NE(tie, nullptr);
    ASSERT_NE(bun, nullptr);
    EXPECT_EQ(bun->kind, TieKind::Bun);
    EXPECT_EQ(s.controller().TieText->text(), "2 / 2");
    EXPECT_GT(tie->held(), 0);
    EXPECT_EQ(bun->held(), 0) << "the tie put down first keeps its strands";
    EXPECT_EQ(static_cast<int>(s.Held().size()), tie->held());
}

TEST(HairTies, ThrownAwayItLetsGoAndGivesItsPlaceInTheBudgetBack) {
    Salon s;
    MainController& c = s.controller();
    HairTie* tie = s.Place(kRight);
    ASSERT_NE(tie, nullptr);
    ASSERT_FALSE(s.Held().empty());
    EXPECT_EQ(c.ObjCount, 1);
    auto* drag = tie->gameObject()->GetComponent<WorkingDrag>();
    drag->OnPointerDown();
    tie->transform()->SetLocalPosition({kFarBelow.x, kFarBelow.y, 0});
    drag->OnPointerUp();
    s.Seconds(0.5f);
    EXPECT_TRUE(s.Held().empty());
    EXPECT_EQ(GameObject::Find("HairTie"), nullptr);
    EXPECT_EQ(c.ObjCount, 0);
    // Ties share the budget of every accessory: at 20 the button only buzzes.
    c.ObjCount = MainControllerDressUp::kBudget;
    EXPECT_EQ(s.Place(kRight), nullptr);
    EXPECT_EQ(c.ObjCount, MainControllerDressUp::kBudget);
}

// A selection-like scene showing the cat as the store keeps it.
GameObject* ShowCat() {
    GameObject* cat = characters::Build(0, nullptr);
    cat->SetActive(true);
    return cat;
}

TEST(HairTies, LeavingTheSalonKeepsThemAndTheSelectionShowsThemGathered) {
    // Names are kept rather than pointers, because the salon's strands are gone once another scene
    // opens.
    std::vector<std::string> heldNames;
    {
        Salon s;
        ASSERT_NE(s.Place(kRight), nullptr);
        ASSERT_NE(s.Place(kCrown), nullptr);
        for (GameObject* g : s.Held()) heldNames.push_back(g->name());
        s.world.Open("Elsewhere", [] {});
        s.Frames(1);
        // One entry per tie in the order they were put down: the kind's letter, then x and y to
        // three decimals. kRight (1.9, -0.1) becomes T,1.900,-0.100 and the bun at kCrown follows
        // after the semicolon.
        EXPECT_EQ(Prefs::GetString("All_CatHairsTies_Val"), "T,1.900,-0.100;B,0.100,1.900");

        GameObject* cat = nullptr;
        s.world.Open("2.CharacterSelection", [&] { cat = ShowCat(); });
        s.Frames(2);
        std::vector<HairTie*> ties;
        cat->GetComponentsInChildren<HairTie>(ties, true);
        ASSERT_EQ(ties.size(), 2u);
        EXPECT_EQ(ties[0]->kind, TieKind::Tie);
        EXPECT_EQ(ties[1]->kind, TieKind::Bun);
        std::vector<std::string> again;
        for (GameObject* g : characters::Strands(cat))
            if (HairGather::Of(*g)) again.push_back(g->name());
        EXPECT_EQ(again, heldNames);
    }
}

TEST(HairTies, ADamagedKeptValueLeavesTheHairLooseAndSaysSo) {
    Salon s;
    // Leaving the salon comes first, so that anything it keeps on the way out cannot replace the
    // damaged value written next.
    s.world.Open("Elsewhere", [] {});
    s.Frames(1);
    // The first entry is well formed and only the second has an unknown kind, yet no tie may
    // appear: one bad entry spoils the whole value.
    Prefs::SetString("All_CatHairsTies_Val", "T,1.9,-0.1;Q,0,0");
    GameObject* cat = nullptr;
    s.world.Open("2.CharacterSelection", [&] { cat = ShowCat(); });
    s.Frames(2);
    std::vector<HairTie*> ties;
    cat->GetComponentsInChildren<HairTie>(ties, true);
    EXPECT_TRUE(ties.empty());
    bool said = false;
    for (const std::string& line : Log::History()) said = said || line.find("Damaged saved hair ties All_CatHairsTies_Val") != std::string::npos;
    EXPECT_TRUE(said);
    EXPECT_EQ(Prefs::GetString("All_CatHairsTies_Val"), "T,1.9,-0.1;Q,0,0") << "nothing is thrown away on a read";
}

struct TextCase {
    const char* text;
    int ties;  // -1: damaged
};

TEST(HairTies, OnlyWellFormedValuesWithinTheirBoundsAreRead) {
    const std::string seven = "T,0,0;T,0,0;T,0,0;T,0,0;T,0,0;T,0,0;T,0,0";
    const std::string longText(HairTies::kMaxText + 1, 'T');
    // Six entries pass and seven fail. The separators are strict, so a semicolon at either end, a
    // space or a third number is damage, and 4.5 is refused for its size though it is a proper
    // number.
    const TextCase cases[] = {
        {"", 0},
        {"T,1.900,-0.100", 1},
        {"B,0.100,1.870;T,1.900,-0.100", 2},
        {"T,0,0;T,0,0;T,0,0;T,0,0;T,0,0;T,0,0", 6},
        {seven.c_str(), -1},
        {longText.c_str(), -1},
        {"X,1,2", -1},
        {"T,1", -1},
        {"T,1,2;", -1},
        {";T,1,2", -1},
        {"T,1,2,3", -1},
        {"T, 1,2", -1},
        {"T,nan,1", -1},
        {"T,inf,1", -1},
        {"T,4.5,0", -1},
        {"T,1e3,0", -1},
        {"t,1,2", -1},
    };
    for (const TextCase& k : cases) {
        std::vector<HairTies::Saved> out;
        const bool ok = HairTies::Parse(k.text, out);
        EXPECT_EQ(ok, k.ties >= 0) << k.text;
        // A failed parse must leave out empty, even when a good entry came before the fault, as in
        // T,1,2 with a trailing semicolon.
        EXPECT_EQ(static_cast<int>(out.size()), k.ties < 0 ? 0 : k.ties) << k.text;
    }
    // These values need at most three decimals, so writing them out loses nothing and exact
    // equality can be asked.
    const std::vector<HairTies::Saved> two{{TieKind::Bun, {0.1f, 1.87f}}, {TieKind::Tie, {-2.25f, 0}}};
    std::vector<HairTies::Saved> back;
    ASSERT_TRUE(HairTies::Parse(HairTies::Format(two), back));
    EXPECT_EQ(back, two);
}

TEST(HairTies, AGatheredStrandKeepsItsLengthAndABunStaysRound) {
    // The chain is only about 3.02 long, while reach is 4, so the two parts have to add up to the
    // reach and not to the chain's own length.
    const std::vector<Vec2> chain{{0, 0}, {0, -1}, {0.2f, -2}, {0.3f, -3}};
    for (TieKind kind : {TieKind::Tie, TieKind::Bun}) {
        GatherPlan p;
        p.root = {-1.5f, 1};
        p.reach = 4;
        p.knot = {0, 0};
        p.kind = kind;
        p.chain = &chain;
        p.bunRadius = 0.5f;
        std::vector<Vec2> toKnot, rest;
        GatheredSpine(p, toKnot, rest);
        auto length = [](const std::vector<Vec2>& l) {
            float n = 0;
            for (size_t i = 1; i < l.size(); ++i) n += (l[i] - l[i - 1]).Length();
            return n;
        };
        EXPECT_NEAR(length(toKnot) + length(rest), p.reach, 0.05f);
        if (kind == TieKind::Bun) {
            for (Vec2 q : rest) EXPECT_LE(q.Length(), p.bunRadius + 1e-3f);
        }
        // A strand that only just reaches shows nothing beyond the tie.
        p.reach = (p.knot - p.root).Length() + (kind == TieKind::Bun ? -p.bunRadius : 0) + 0.01f;
        // Root to knot is about 1.80, so the reach is now 1.81 for a tie and 1.31 for a bun, whose
        // edge lies 0.5 nearer. The vectors are reused from the first call, so this one has to
        // clear what they held.
        GatheredSpine(p, toKnot, rest);
        EXPECT_TRUE(rest.empty());
    }
}

}  // namespace
}  // namespace ws::test
