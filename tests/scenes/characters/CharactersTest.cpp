/*
 * Builds the character figures, two judges and the menu tiger, then checks their object trees,
 * hair meshes, dresses, reactions and spring motion, and the parsing of layout files. The fixture
 * switches the shared texture root to the built assets and clears the layout cache around each
 * test, so no test reads a layout parsed from another folder. The plain layout tests near the end
 * point that root at folders of their own and restore it themselves. Tests that need motion add a
 * system to the engine before the scene opens and take it out again at the end, because the engine
 * is given the address of a local.
 */
#include <fstream>
#include <filesystem>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "game/salon/HairInit.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SpringManager.h"
#include "platform/render/SpriteMesh.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "scenes/characters/Characters.h"
#include "scenes/characters/Layout.h"
#include "scenes/characters/OpenEyesRenderer.h"
#include "scenes/characters/StrandRenderer.h"
#include "platform/render/DrawList.h"
#include "support/TestWorld.h"

namespace ws {
namespace {

namespace ch = characters;

// Depth-first search that includes the root itself and returns the first match in child order. It
// looks at no active flag, so figures that are built switched off can be searched too. A null root
// or a missing name gives null.
GameObject* Descendant(GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (Transform* c : root->transform()->children())
        if (GameObject* g = Descendant(c->gameObject(), name)) return g;
    return nullptr;
}

// Every figure built from the art folder of this build.
class CharactersTest : public ::testing::Test {
protected:
    // The old root is saved before it is replaced. The cache is cleared after the switch, so the
    // next layout request reads from the new folder.
    void SetUp() override {
        oldRoot_ = TextureCache::Root();
        TextureCache::SetRoot(WS_BUILD_DIR "/assets");
        ch::ClearLayoutCache();
    }
    // Clearing the cache again matters as much as restoring the root: layouts read from the build
    // assets would otherwise outlive the test.
    void TearDown() override {
        TextureCache::SetRoot(oldRoot_);
        ch::ClearLayoutCache();
    }
    // Builds inside the scene's open callback, and the callers read chars_ as soon as this
    // returns. Tests that read only the style or dress tables skip it.
    void BuildAll() {
        world_.Open("Characters", [this] {
            for (int i = 0; i < ch::kCount; ++i) chars_[i] = ch::Build(i, nullptr);
        });
    }
    test::TestWorld world_;
    // Indexed by character number and null until BuildAll has run. The fixture never deletes
    // these.
    GameObject* chars_[ch::kCount] = {};
    std::string oldRoot_;
};

TEST_F(CharactersTest, EveryPrefabCarriesWhatTheScenesLookUp) {
    BuildAll();
    // Declared outside the character loop, so a strand key has to be unique across all figures and
    // not just within one.
    std::set<std::string> keys;
    for (int i = 0; i < ch::kCount; ++i) {
        SCOPED_TRACE(ch::Name(i));
        GameObject* c = chars_[i];
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->name(), ch::Name(i));
        EXPECT_FALSE(c->activeSelf()) << "All_Char entries start switched off";

        auto* anim = c->GetComponent<Animator>();
        // An assert rather than an expect, since the next line goes through the controller.
        ASSERT_TRUE(anim && anim->controller);
        for (const auto& t : ch::ReactionTriggers()) EXPECT_GE(anim->controller->ParameterIndex(t), 0) << t;

        // The flags say which component the named object must carry. With both false, as for
        // FaceObj, the object only has to exist.
        struct Need {
            const char* name;
            bool mesh, sprite;
        } needs[] = {{"DressSp", true, false}, {"NeckLaceSp", false, true}, {"FaceObj", false, false},
                     {"PlaceObj", false, false}, {"Node1", false, false}, {"Eyes", false, true},
                     {"EyesClosed", false, true}};
        for (const Need& n : needs) {
            GameObject* g = Descendant(c, n.name);
            ASSERT_NE(g, nullptr) << n.name;
            if (n.mesh) {
                EXPECT_NE(g->GetComponent<SpriteMeshInstance>(), nullptr) << n.name;
            }
            if (n.sprite) {
                EXPECT_NE(g->GetComponent<SpriteRenderer>(), nullptr) << n.name;
            }
        }
        EXPECT_FALSE(Descendant(c, "EyesClosed")->GetComponent<SpriteRenderer>()->enabled()) << "lids show only in a blink";

        GameObject* group = Descendant(c, ch::HairGroupName(i));
        ASSERT_NE(group, nullptr);
        const Vec3 rest = ch::HairRestPosition(i);
        EXPECT_LT(Vec3::Distance(group->transform()->localPosition(), rest), 1e-4f);
        // Angles are compared by their shortest difference, because 350 and -10 are the same turn
        // but 360 apart as plain numbers.
        EXPECT_NEAR(DeltaAngle(group->transform()->localEulerAngles().z, ch::kHairRestRotationZ), 0, 1e-3f);

        int front = 0;
        // Looks at direct children only and skips those without a mesh, so helper objects under
        // Node1 do not count as strands.
        for (Transform* t : Descendant(c, "Node1")->transform()->children())
            if (auto* m = t->gameObject()->GetComponent<SpriteMeshInstance>()) {
                ++front;
                EXPECT_EQ(m->sortingOrder, ch::kFrontHairOrder);
            }
        EXPECT_GT(front, 0) << "Node1 has the strands whose order the dryer swaps";

        const auto strands = ch::Strands(c);
        EXPECT_GE(strands.size(), 10u);
        EXPECT_LE(strands.size(), 30u);
        for (GameObject* s : strands) {
            SCOPED_TRACE(s->name());
            // Every strand has to hang somewhere below the hair group, so that moving the group
            // carries all of the hair with it.
            EXPECT_TRUE(s->transform()->IsChildOf(group->transform()));
            EXPECT_TRUE(keys.insert(ch::StrandKey(s)).second) << "duplicate key " << ch::StrandKey(s);
            EXPECT_EQ(s->tag(), "Curl1");
            EXPECT_EQ(s->layer(), ch::kStrandLayer);
            EXPECT_NE(s->GetComponent<Collider2D>(), nullptr);
            // The first child marks the strand's tip and is read below, so a strand without
            // children must stop the test here.
            ASSERT_GT(s->transform()->childCount(), 0);
            // The reach is the strand's drawn length: cutting at the finger needs it.
            const auto* mesh = s->GetComponent<SpriteMeshInstance>();
            ASSERT_TRUE(mesh && mesh->mesh);
            // Strand meshes grow along positive y from the root. Vertices at y 0, 0.6 and 1.2 give
            // a top of 1.2, and the tip child must then sit at y 1.2 to within 0.001.
            float top = 0;
            for (Vec2 v : mesh->mesh->vertices) top = std::max(top, v.y);
            const Vec3 tip = s->transform()->GetChild(0)->localPosition();
            EXPECT_NEAR(tip.y, top, 1e-3f);
            // Bones and bind poses are parallel lists: skinning pairs them by index, so their
            // lengths must match and no bone may be null.
            EXPECT_EQ(mesh->bones.size(), mesh->mesh->bindPoses.size());
            for (const auto& b : mesh->bones) EXPECT_NE(b.get(), nullptr);
            auto* springs = s->GetComponent<SpringManager>();
            ASSERT_NE(springs, nullptr);
            EXPECT_GE(springs->bones.size(), 3u);
            // At rest a strand's local angle is its world angle, so a save and a restore agree.
            EXPECT_NEAR(DeltaAngle(s->transform()->eulerAngles().z, s->transform()->localEulerAngles().z), 0, 0.01f);
            EXPECT_GE(s->transform()->localScale().y, 0.2f) << "springs on from the start";
            EXPECT_LT(s->transform()->localScale().y, 0.95f) << "the grower has room";
            auto* init = s->GetComponent<HairInit>();
            ASSERT_NE(init, nullptr);
            // HairInit has to agree with the strand as it was built: same tag, same vertical
            // scale, same height.
            EXPECT_EQ(init->TagVal, "Curl1");
            EXPECT_FLOAT_EQ(init->Scale_Y_Val, s->transform()->localScale().y);
            EXPECT_FLOAT_EQ(init->Pos_Y_Val, s->transform()->localPosition().y);
            EXPECT_EQ(init->ColorVal.size(), 6u);
            // These compare mesh identity, not shape: the component must point at the very entries
            // of the style tables. Curl1 starts from frame 0, while the other two use fixed
            // frames, and at() throws if such a frame lies beyond its table.
            EXPECT_EQ(init->Curl1, ch::Styles(i).curl1.front());
            EXPECT_EQ(init->Curl2, ch::Styles(i).curl2.at(HairInit::kCurl2Frame));
            EXPECT_EQ(init->Braid, ch::Styles(i).braid.at(HairInit::kBraidFrame));
        }
    }
}

// Checks the shared frame tables without building a figure. Index errors in them would show up
// only when a strand is skinned or drawn with the bad frame.
TEST_F(CharactersTest, StyleArraysHaveTheirLengthsAndSoundMeshes) {
    for (int i = 0; i < ch::kCount; ++i) {
        SCOPED_TRACE(ch::Name(i));
        const auto& st = ch::Styles(i);
        // The bounds are inclusive, so equal ones demand an exact length: 14 frames for curl2 and
        // 15 for braid. The curl1 table may vary between 10 and 40.
        struct Row {
            const char* name;
            const std::vector<std::shared_ptr<SpriteMesh>>& frames;
            size_t min, max;
        } rows[] = {{"curl1", st.curl1, 10, 40}, {"curl2", st.curl2, 14, 14}, {"braid", st.braid, 15, 15}};
        for (const Row& r : rows) {
            SCOPED_TRACE(r.name);
            ASSERT_GE(r.frames.size(), r.min);
            ASSERT_LE(r.frames.size(), r.max);
            EXPECT_EQ(r.frames.front(), st.curl1.front()) << "frame 0 is the one plain strand";
            // Collects addresses, so a table that reuses a mesh comes out short: 15 frames with
            // one repeated leave 14 distinct entries.
            std::set<const SpriteMesh*> distinct;
            for (const auto& m : r.frames) {
                ASSERT_TRUE(m);
                distinct.insert(m.get());
                EXPECT_NE(m->texture, nullptr);
                EXPECT_EQ(m->vertices.size(), m->uvs.size());
                EXPECT_EQ(m->vertices.size(), m->weights.size()) << "every vertex skins to the bones";
                EXPECT_EQ(m->triangles.size() % 3, 0u);
                // The cast also catches negative indices: -1 turns into a huge unsigned value and
                // fails the comparison.
                for (int t : m->triangles) EXPECT_LT(static_cast<size_t>(t), m->vertices.size());
                // All four bone slots of a vertex are checked, whatever their weight, so even an
                // unused slot must name an existing bone.
                for (const auto& w : m->weights)
                    for (int k = 0; k < 4; ++k) EXPECT_LT(static_cast<size_t>(w.index[k]), m->bindPoses.size());
            }
            EXPECT_EQ(distinct.size(), r.frames.size()) << "each frame its own shape";
        }
    }
}

TEST_F(CharactersTest, EveryAnimalHasItsOwnHairColourAndStrandsDrawnAlongTheirBones) {
    std::set<std::string> colours;
    BuildAll();
    for (int i = 0; i < ch::kCount; ++i) {
        SCOPED_TRACE(ch::Name(i));
        const std::string c = ch::DefaultHairColor(i, 0);
        // Only upper-case hex digits pass. F5C242 is accepted, while f5c242 and a form with a
        // leading # are not.
        EXPECT_EQ(c.find_first_not_of("0123456789ABCDEF"), std::string::npos) << c;
        EXPECT_EQ(c.size(), 6u);
        EXPECT_TRUE(colours.insert(c).second) << "shares its hair colour: " << c;
        int front = 0;
        for (GameObject* s : ch::Strands(chars_[i])) {
            auto* r = s->GetComponent<ch::StrandRenderer>();
            ASSERT_NE(r, nullptr) << s->name();
            EXPECT_GT(r->rootHalfWidth, 0.1f);
            // The comparison adds 1 for a strand whose direct parent is Node1 and 0 for one deeper
            // down or elsewhere.
            front += s->transform()->parent()->gameObject()->name() == "Node1";
        }
        // A fringe, a tuft and the strands at the cheeks.
        EXPECT_GE(front, 8);
    }
}

// Pictures are told apart by texture address, so two dresses sharing one loaded texture fail. Six
// indices make two triangles, a plain quad.
TEST_F(CharactersTest, SevenDressesPerAnimalEachItsOwnPicture) {
    for (int i = 0; i < ch::kCount; ++i) {
        SCOPED_TRACE(ch::Name(i));
        const auto& d = ch::Dresses(i);
        ASSERT_EQ(d.size(), 7u);
        std::set<const Texture*> pictures;
        for (const auto& m : d) {
            ASSERT_TRUE(m && m->texture) << "dress picture missing";
            pictures.insert(m->texture.get());
            EXPECT_EQ(m->triangles.size(), 6u);
        }
        EXPECT_EQ(pictures.size(), 7u);
    }
}

// Runs all reactions in turn on one figure, so each has to end in Idle at the rest pose before the
// next begins. Any leftover offset would be caught before it could add up.
TEST_F(CharactersTest, ReactionsPlayAndSettleBackToIdle) {
    AnimatorSystem animators;
    world_.engine().AddSystem(&animators);
    BuildAll();
    GameObject* cat = chars_[0];
    // Figures start switched off, so this one must be activated before its animator is expected to
    // run.
    cat->SetActive(true);
    world_.Frames(2);
    auto* anim = cat->GetComponent<Animator>();
    Transform* rig = cat->transform()->Find("Rig");
    for (const auto& t : ch::ReactionTriggers()) {
        SCOPED_TRACE(t);
        anim->SetTrigger(t);
        // Three frames are enough for the trigger to be taken, and the state it leads to bears the
        // trigger's own name. The two seconds further down must outlast the longest reaction.
        world_.Frames(3);
        EXPECT_EQ(anim->currentStateName(), t);
        world_.Seconds(2.0f);
        EXPECT_EQ(anim->currentStateName(), "Idle");
        // The rig must be back at zero offset and zero turn, not merely in the right state.
        EXPECT_LT(rig->localPosition().Length(), 1e-3f);
        EXPECT_NEAR(DeltaAngle(rig->localEulerAngles().z, 0), 0, 1e-3f);
    }
    world_.engine().RemoveSystem(&animators);
}

TEST_F(CharactersTest, StrandsSwayWhenTheHeadMovesAndSettle) {
    PhysicsWorld physics;
    world_.engine().AddSystem(&physics);
    BuildAll();
    GameObject* dog = chars_[2];
    dog->SetActive(true);
    world_.Frames(3);
    GameObject* strand = ch::Strands(dog).front();
    Transform* bone = strand->transform()->Find("Bone1");
    ASSERT_NE(bone, nullptr);
    // The strand first needs time to sink to its resting angle. Measured earlier, that sinking
    // would be mixed up with the sway.
    world_.Seconds(4);
    const float hanging = bone->localEulerAngles().z;  // where its weight lets it settle
    // Moves the whole figure at once, so any change in the bone's local angle comes from the
    // springs lagging behind.
    dog->transform()->SetPosition({1.5f, 0, 0});
    world_.Frames(4);
    EXPECT_GT(std::abs(DeltaAngle(bone->localEulerAngles().z, hanging)), 0.5f) << "the tip trails behind";
    world_.Seconds(4);
    // Three degrees leave room for a spring that is almost at rest. With a resting angle of 358, a
    // reading of 0.5 differs by 2.5 and passes.
    EXPECT_LT(std::abs(DeltaAngle(bone->localEulerAngles().z, hanging)), 3.0f) << "and springs back";
    world_.engine().RemoveSystem(&physics);
}

// The same trigger and return check as for the main figures, for three that are built by other
// functions. Both judges share one pair of triggers, while the tiger supplies its own list.
TEST_F(CharactersTest, JudgesAndMenuTigerAnswerTheirTriggers) {
    AnimatorSystem animators;
    world_.engine().AddSystem(&animators);
    GameObject* figures[3] = {};
    world_.Open("Extras", [&] {
        figures[0] = ch::BuildJudge(0, nullptr);
        figures[1] = ch::BuildJudge(1, nullptr);
        figures[2] = ch::BuildMenuTiger(nullptr);
    });
    struct Case {
        int figure;
        std::vector<std::string> triggers;
    } cases[] = {{0, {"Happy", "Sad"}}, {1, {"Happy", "Sad"}}, {2, ch::MenuTigerTriggers()}};
    EXPECT_GE(ch::MenuTigerTriggers().size(), 3u);
    for (const Case& c : cases) {
        auto* anim = figures[c.figure]->GetComponent<Animator>();
        ASSERT_TRUE(anim && anim->controller);
        for (const auto& t : c.triggers) {
            SCOPED_TRACE(figures[c.figure]->name() + " " + t);
            anim->SetTrigger(t);
            world_.Frames(2);
            EXPECT_EQ(anim->currentStateName(), t);
            world_.Seconds(2.5f);
            EXPECT_EQ(anim->currentStateName(), "Idle");
        }
    }
    world_.engine().RemoveSystem(&animators);
}

// Each text must be refused and must also give a reason. The cases cover broken syntax, a wrong
// top-level type, missing keys and a zero strand length.
TEST(CharacterLayout, DamagedLayoutsAreRefused) {
    struct Case {
        const char* what;
        const char* text;
    } cases[] = {{"not json", "{\"parts\": ["},
                 {"no parts", "{\"name\": \"Cat\"}"},
                 {"part without file", "{\"parts\": [{\"id\": \"body\"}]}"},
                 {"strand without length", "{\"parts\": [{\"id\": \"b\", \"file\": \"b.png\"}], \"hair\": [{\"name\": \"S\", \"length\": 0}]}"},
                 {"array", "[1, 2]"}};
    for (const Case& c : cases) {
        // A fresh layout and reason for each case, so a message left by one cannot satisfy the
        // check of the next.
        ch::Layout l;
        std::string why;
        EXPECT_FALSE(ch::ParseLayout(c.text, "cat", l, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

// Values no builder can take fall back one by one, each with a line naming the file and key; the
// character still builds (a strand width of 0 used to loop the curl frames for ever).
TEST(CharacterLayout, ValuesOutOfRangeFallBackToTheirDefaults) {
    const std::string old = TextureCache::Root();
    const std::string root = test::FreshDir("bad-layout");
    std::filesystem::create_directories(root + "/art/characters/cat");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the layout is read.
    std::ofstream(root + "/art/characters/cat/layout.json") << R"({"parts": [{"id": "body", "file": "body.png",
        "x": 1e300, "w": -5}], "hair": [
        {"name": "Thin", "length": 120, "width": 0},
        {"name": "Tiny", "length": 120, "width": 1e-9},
        {"name": "Huge", "length": 1e300, "width": 1e300, "angle": 1e30},
        {"name": "Fine", "length": 150, "width": 40}],
        "wave": {"wave_deg": [30, -30]}})";
    TextureCache::SetRoot(root);
    ch::ClearLayoutCache();
    // Cleared just before the layout is read, because the warnings are counted from this history
    // later.
    Log::ClearHistory();
    const ch::Layout& l = ch::LayoutOf("cat");
    // Shows that the bad values did not cause the whole file to be dropped in favour of a built-in
    // layout.
    ASSERT_TRUE(l.fromFile);
    ASSERT_EQ(l.hair.size(), 4u);
    // A default-constructed strand supplies the expected values, so the test follows if the
    // defaults are changed.
    const ch::LayoutStrand d;
    EXPECT_EQ(l.hair[0].width, d.width);
    // A width of 1e-9 is positive and still falls back, so the lower limit is more than a test for
    // zero.
    EXPECT_EQ(l.hair[1].width, d.width);
    EXPECT_EQ(l.hair[2].width, d.width);
    EXPECT_EQ(l.hair[2].length, d.length);
    EXPECT_EQ(l.hair[2].angle, d.angle);
    // A good value beside bad ones is kept as written.
    EXPECT_EQ(l.hair[3].width, 40);
    EXPECT_EQ(l.parts[0].x, 0);
    size_t lines = 0;
    for (const auto& line : Log::History())
        if (line.find("layout.json") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 8u) << "one line per bad value: x, w, three widths, length, angle, wave";
    test::TestWorld world;
    GameObject* cat = nullptr;
    world.Open("Bad", [&] { cat = ch::Build(0, nullptr); });
    ASSERT_NE(cat, nullptr);
    // Four strands, as in the file: entries with replaced values still produce a strand each.
    EXPECT_EQ(ch::Strands(cat).size(), 4u);
    TextureCache::SetRoot(old);
    ch::ClearLayoutCache();
}

// With an empty folder as root there is neither a layout nor a picture to load, so everything must
// come from built-in values. The dress list keeps its seven entries, and only their number is
// checked here.
TEST(CharacterLayout, MissingArtStillBuildsACompleteCharacter) {
    const std::string old = TextureCache::Root();
    TextureCache::SetRoot(test::FreshDir("no-art"));
    ch::ClearLayoutCache();
    test::TestWorld world;
    GameObject* cow = nullptr;
    world.Open("Bare", [&] { cow = ch::Build(1, nullptr); });
    ASSERT_NE(cow, nullptr);
    EXPECT_GE(ch::Strands(cow).size(), 10u);
    EXPECT_NE(Descendant(cow, "Node1"), nullptr);
    EXPECT_EQ(ch::Dresses(1).size(), 7u);
    TextureCache::SetRoot(old);
    ch::ClearLayoutCache();
}

TEST_F(CharactersTest, OpenEyesAreDrawnExactlyWhenTheLidsAreNot) {
    BuildAll();
    for (int i = 0; i < ch::kCount; ++i) {
        // Switched on first, so that whether the lids are live depends only on their own enabled
        // flag, which the loop sets.
        chars_[i]->SetActive(true);
        std::vector<ch::OpenEyesRenderer*> eyes;
        chars_[i]->GetComponentsInChildren(eyes);
        ASSERT_EQ(eyes.size(), 1u) << ch::Name(i);
        SpriteRenderer* lids = eyes[0]->lids.get();
        ASSERT_NE(lids, nullptr) << ch::Name(i);
        // Ends on open again, so eyes that stay hidden after a blink are caught as well.
        for (bool blinking : {false, true, false}) {
            lids->SetEnabled(blinking);
            DrawList list;
            eyes[0]->Draw(list);
            if (lids->isActiveAndEnabled()) lids->Draw(list);  // as the renderer draws only live ones
            // Open gives one item from the eyes and none from the lids, and blinking the reverse.
            // A count of 2 means both were drawn, 0 that the face has no eyes.
            EXPECT_EQ(list.items().size(), 1u) << ch::Name(i) << (blinking ? " blinking" : " open");
        }
    }
}

}  // namespace
}  // namespace ws
