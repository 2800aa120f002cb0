/*
 * Checks how a hair strand takes its look from the preferences when a scene starts, and how it
 * writes the look back when it is disabled in the salon. SaveState fills the store and has to run
 * before StrandWorld opens a scene, since the restore is over by the time Open returns. Changes
 * made after that reach the store through Leave or by switching the object off. The keys start
 * with three object names, so BuildStrand and kPrefix must agree on them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string_view>
#include <memory>
#include <string>

#include "game/salon/HairInit.h"
#include "game/salon/HairWorking.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/SpringManager.h"
#include "platform/services/ColorUtility.h"
#include "platform/render/SpriteMesh.h"
#include "platform/storage/Preferences.h"
#include "support/TestWorld.h"

namespace ws::test {
namespace {

// Meshes are compared by pointer in these tests, so two calls with the same name would not be
// equal. The constants below are made once and shared by the strands.
std::shared_ptr<SpriteMesh> Mesh(const char* name) {
    auto m = std::make_shared<SpriteMesh>();
    m->name = name;
    return m;
}

// One strand "Strand" under "Node1" under "All_CatHairs", as the characters lay them out.
struct StrandSetup {
    float groupAngle = 0, nodeAngle = 0;
    bool springOn = true;
    bool withStrandBehaviour = true;
    Vec3 startScale{0.8f, 1, 1};
};

// Plain pointers to what BuildStrand created; nothing is owned or freed through them. The hair
// pointer stays null when the setup leaves HairWorking out.
struct Strand {
    GameObject* go = nullptr;
    HairInit* init = nullptr;
    SpriteMeshInstance* mesh = nullptr;
    SpringManager* spring = nullptr;
    HairWorking* hair = nullptr;
};

// kPlain is what a strand starts with and belongs to no style, so finding one of the other three
// proves that the restore replaced it.
const std::shared_ptr<SpriteMesh> kPlain = Mesh("plain"), kCurl1 = Mesh("curl1"), kCurl2 = Mesh("curl2"),
                                  kBraid = Mesh("braid");
// Differs from the strand's default A0B0C0, so a result of 112233 means the mesh colour was left
// alone.
const Color kSceneColor = Color::FromBytes(0x11, 0x22, 0x33);

// Has to run inside a scene's builder, which makes the objects part of that scene. The three
// levels are named for the key prefix, and turning the two parents lets a test tell world angles
// from local ones.
Strand BuildStrand(const StrandSetup& s) {
    Strand out;
    GameObject* group = GameObject::Create("All_CatHairs");
    group->transform()->SetLocalEulerAngles({0, 0, s.groupAngle});
    GameObject* node = GameObject::Create("Node1", group->transform());
    node->transform()->SetLocalEulerAngles({0, 0, s.nodeAngle});
    out.go = GameObject::Create("Strand", node->transform());
    out.go->SetTag("Curl1");
    out.go->transform()->SetLocalScale(s.startScale);
    out.mesh = out.go->AddComponent<SpriteMeshInstance>();
    out.mesh->mesh = kPlain;
    out.mesh->color = kSceneColor;
    out.spring = out.go->AddComponent<SpringManager>();
    out.spring->SetEnabled(s.springOn);
    // Restore first on the object: the frame it sets must survive the strand's own reset.
    out.init = out.go->AddComponent<HairInit>();
    if (s.withStrandBehaviour) out.hair = out.go->AddComponent<HairWorking>();
    HairInit& h = *out.init;
    // These fallbacks differ from the values most tests save, such as 0.35 for the scale and 200
    // for the angle, so a result shows which source it came from.
    h.Scale_Y_Val = 0.9f;
    h.Rot_Z_Val = 15;
    h.Pos_X_Val = 0.25f;
    h.Pos_Y_Val = -0.5f;
    h.ColorVal = "A0B0C0";
    h.TagVal = "Curl1";
    h.Curl1 = kCurl1;
    h.Curl2 = kCurl2;
    h.Braid = kBraid;
    return out;
}

class StrandWorld {
public:
    Strand Open(const std::string& scene, StrandSetup setup = {}) {
        Strand s;
        // The builder fills s by reference and so must run before s is returned. The frame after
        // it lets the strand finish its start.
        world.Open(scene, [&] { s = BuildStrand(setup); });
        world.Frames(1);
        return s;
    }
    // Leaves for another scene, so the strand is disabled while `scene` is still active.
    void Leave() {
        world.Open("Elsewhere", [] {});
        world.Frames(1);
    }
    TestWorld world;
};

const std::string kPrefix = "All_CatHairsNode1Strand";

// Writes all six keys of a complete state. Colour and tag are passed on as raw text, so a test can
// store malformed ones too.
void SaveState(float scaleY, float rotZ, float x, float y, const char* color, const char* tag) {
    Prefs::SetFloat(kPrefix + "Scale_YVal", scaleY);
    Prefs::SetFloat(kPrefix + "Rot_ZVal", rotZ);
    Prefs::SetFloat(kPrefix + "Pos_XVal", x);
    Prefs::SetFloat(kPrefix + "Pos_YVal", y);
    Prefs::SetString(kPrefix + "Color_Val", color);
    Prefs::SetString(kPrefix + "Type_Val", tag);
}

TEST(HairInit, KeyPrefixRunsGrandparentParentAndStrandTogether) {
    StrandWorld w;
    Strand s = w.Open("MiniGame");
    EXPECT_EQ(s.init->KeyPrefix(), kPrefix);
}

TEST(HairInit, AnEmptyStoreGivesTheSceneDefaults) {
    StrandWorld w;
    Strand s = w.Open("3.WorkingScene");
    Transform* t = s.go->transform();
    EXPECT_EQ(s.go->tag(), "Curl1");
    // Of the scale only y comes from the strand's defaults: x keeps the scene's 0.8, and z is set
    // to 0 although the scene had 1.
    EXPECT_FLOAT_EQ(t->localScale().x, 0.8f);
    EXPECT_FLOAT_EQ(t->localScale().y, 0.9f);
    EXPECT_FLOAT_EQ(t->localScale().z, 0.0f);
    EXPECT_NEAR(t->localEulerAngles().z, 15, 1e-3);
    EXPECT_FLOAT_EQ(t->localPosition().x, 0.25f);
    EXPECT_FLOAT_EQ(t->localPosition().y, -0.5f);
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(s.mesh->color), "A0B0C0FF");
    EXPECT_EQ(s.mesh->mesh, kCurl1);
    EXPECT_EQ(s.hair->counter1, 0);
}

// What comes back from each saved state, in any scene.
TEST(HairInit, ASavedStateComesBackByTheTable) {
    struct Row {
        const char* scene;
        const char* color;
        const char* tag;
        std::shared_ptr<SpriteMesh> mesh;
        int counter;
        const char* shownColor;  // RRGGBBAA
    };
    // The counter goes with the style: 0 for Curl1, 13 for Curl2 and 14 for Braid. The scenes vary
    // to show that restoring, unlike saving, is not tied to the salon.
    const Row rows[] = {
        {"3.WorkingScene", "FF8800", "Curl1", kCurl1, 0, "FF8800FF"},
        {"2.CharacterSelection", "00FF00", "Curl2", kCurl2, 13, "00FF00FF"},
        {"5.FinalScene", "0000ff", "Braid", kBraid, 14, "0000FFFF"},
        {"MiniGame", "123456", "Wavy", kCurl1, 0, "123456FF"},  // unknown: the default style
        {"3.WorkingScene", "12345G", "Braid", kBraid, 14, "112233FF"},  // malformed: the mesh keeps its colour
        {"3.WorkingScene", "", "Curl2", kCurl2, 13, "112233FF"},
        {"3.WorkingScene", "12345678", "Curl1", kCurl1, 0, "123456FF"},  // alpha is always 1
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.scene) + " " + r.tag + " #" + r.color);
        StrandWorld w;
        SaveState(0.35f, 200, -0.75f, 1.25f, r.color, r.tag);
        // The odd start scale shows what is not restored: x stays at 0.6, while the 2 in z is
        // flattened to 0.
        Strand s = w.Open(r.scene, {.startScale = {0.6f, 1, 2}});
        Transform* t = s.go->transform();
        // For the unknown style the tag is replaced along with the mesh. The tag is what gets
        // saved on leaving the salon, so a stale one would otherwise go back into the store.
        EXPECT_EQ(s.go->tag(), r.mesh == kCurl1 ? "Curl1" : r.tag);
        EXPECT_EQ(s.mesh->mesh, r.mesh);
        EXPECT_EQ(s.hair->counter1, r.counter);
        EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(s.mesh->color), r.shownColor);
        EXPECT_FLOAT_EQ(t->localScale().x, 0.6f);
        EXPECT_FLOAT_EQ(t->localScale().y, 0.35f);
        EXPECT_FLOAT_EQ(t->localScale().z, 0.0f);
        EXPECT_NEAR(t->localEulerAngles().z, 200, 1e-3);
        EXPECT_FLOAT_EQ(t->localPosition().x, -0.75f);
        EXPECT_FLOAT_EQ(t->localPosition().y, 1.25f);
        EXPECT_FLOAT_EQ(t->localPosition().z, 0.0f);
    }
}

TEST(HairInit, OnlyThePositionKeySaysAStateExists) {
    StrandWorld w;
    // One key is enough for the state to count as saved, and the other five are then read as
    // missing.
    Prefs::SetFloat(kPrefix + "Pos_YVal", 2);
    Strand s = w.Open("3.WorkingScene");
    // The missing tag reads empty and the missing scale 0: neither is a look the tools make, so
    // both fall back to the strand's defaults; the missing x (0) is a fine position.
    EXPECT_EQ(s.go->tag(), "Curl1");
    EXPECT_EQ(s.mesh->mesh, kCurl1);
    EXPECT_FLOAT_EQ(s.go->transform()->localScale().y, 0.9f);
    EXPECT_FLOAT_EQ(s.go->transform()->localPosition().x, 0);
    EXPECT_FLOAT_EQ(s.go->transform()->localPosition().y, 2);
    // The scene's colour stays, not the default A0B0C0, which is used when no state exists at all.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(s.mesh->color), "112233FF");
}

// A damaged value falls back to the strand's default for that value alone, with a log line,
// and the next save writes the good value back.
TEST(HairInit, DamagedSavedValuesFallBackToTheStrandsDefaults) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Row {
        const char* what;
        const char* suffix;
        float value;
    };
    // Two kinds of damage: values that are not finite, and finite ones out of range. The range
    // depends on the key, since 0 is refused as a scale but is a valid position.
    const Row rows[] = {
        {"NaN scale", "Scale_YVal", nan},   {"infinite scale", "Scale_YVal", inf}, {"zero scale", "Scale_YVal", 0},
        {"negative scale", "Scale_YVal", -1}, {"huge scale", "Scale_YVal", 1e9f}, {"NaN angle", "Rot_ZVal", nan},
        {"huge angle", "Rot_ZVal", -1e30f}, {"infinite x", "Pos_XVal", -inf},   {"far x", "Pos_XVal", 5000},
        {"NaN y", "Pos_YVal", nan},         {"far y", "Pos_YVal", -1e7f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        StrandWorld w;
        SaveState(0.35f, 200, -0.75f, 1.25f, "FF8800", "Braid");
        Prefs::SetFloat(kPrefix + r.suffix, r.value);
        int warnings = 0;
        // Counts only warnings that name the damaged key in full, so a complaint about another key
        // does not make up for a missing one.
        const int hook = Log::AddHook([&](const std::string& line, const std::string&, LogType type) {
            if (type == LogType::Warning && line.find(kPrefix + r.suffix) != std::string::npos) ++warnings;
        });
        Strand s = w.Open("3.WorkingScene");
        // The hook holds a reference to this row's counter, so it has to go before the counter
        // does; otherwise a later log line would write to a dead variable.
        Log::RemoveHook(hook);
        EXPECT_EQ(warnings, 1);
        Transform* t = s.go->transform();
        const std::string bad = r.suffix;
        // Only the damaged value may change. With x stored as 5000, x becomes 0.25 while the scale
        // stays 0.35, the angle 200 and y 1.25.
        EXPECT_FLOAT_EQ(t->localScale().y, bad == "Scale_YVal" ? 0.9f : 0.35f);
        EXPECT_NEAR(t->localEulerAngles().z, bad == "Rot_ZVal" ? 15 : 200, 1e-3);
        EXPECT_FLOAT_EQ(t->localPosition().x, bad == "Pos_XVal" ? 0.25f : -0.75f);
        EXPECT_FLOAT_EQ(t->localPosition().y, bad == "Pos_YVal" ? -0.5f : 1.25f);
        EXPECT_EQ(s.go->tag(), "Braid");
        EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(s.mesh->color), "FF8800FF");
        w.Leave();
        const float saved = Prefs::GetFloat(kPrefix + r.suffix, -99);
        // Any angle up to 360 passes the limit of 400, while a 5000 or 1e9 still in the store
        // fails it.
        EXPECT_TRUE(std::isfinite(saved) && std::abs(saved) < 400) << "the good value is saved back: " << saved;
    }
}

TEST(HairInit, AnUnknownSavedStyleFallsBackToTheDefaultStyle) {
    // Styles are matched exactly: a small first letter or a trailing space is enough to make a
    // name unknown.
    for (const char* tag : {"Wavy", "", "curl1", "Braid "}) {
        SCOPED_TRACE(std::string("\"") + tag + "\"");
        StrandWorld w;
        SaveState(0.5f, 0, 0, 0, "FFFFFF", tag);
        Strand s = w.Open("3.WorkingScene");
        EXPECT_EQ(s.go->tag(), "Curl1");
        EXPECT_EQ(s.mesh->mesh, kCurl1);
        EXPECT_EQ(s.hair->counter1, 0);
        // Still styleable: the next curl step finds its frames.
        EXPECT_FLOAT_EQ(s.go->transform()->localScale().y, 0.5f);
    }
}

TEST(HairInit, LeavingTheSalonSavesTheSixValues) {
    StrandWorld w;
    Strand s = w.Open("3.WorkingScene");
    Transform* t = s.go->transform();
    t->SetLocalScale({1, 0.42f, 1});
    // The z of 0.7 has no key among the six, and neither does the x scale, so neither value
    // outlives the visit.
    t->SetLocalPosition({0.3f, 0.6f, 0.7f});
    t->SetLocalEulerAngles({0, 0, 300});
    // The half-transparent alpha is dropped on saving: the stored text has six digits, ABCDEF.
    s.mesh->color = Color::FromBytes(0xAB, 0xCD, 0xEF, 0x80);
    s.go->SetTag("Braid");
    w.Leave();
    EXPECT_FLOAT_EQ(Prefs::GetFloat(kPrefix + "Scale_YVal", -1), 0.42f);
    EXPECT_NEAR(Prefs::GetFloat(kPrefix + "Rot_ZVal", -1), 300, 1e-3);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(kPrefix + "Pos_XVal", -1), 0.3f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(kPrefix + "Pos_YVal", -1), 0.6f);
    EXPECT_EQ(Prefs::GetString(kPrefix + "Color_Val"), "ABCDEF");
    EXPECT_EQ(Prefs::GetString(kPrefix + "Type_Val"), "Braid");
}

TEST(HairInit, OtherScenesAndSwitchedOffStrandsOutsideTheSalonSaveNothing) {
    for (const char* scene : {"2.CharacterSelection", "4.VictoryScene", "3.TutorialWorkingScene"}) {
        SCOPED_TRACE(scene);
        StrandWorld w;
        Strand s = w.Open(scene);
        // Switching off and leaving are both tried, because in the salon either one triggers a
        // save.
        s.go->SetActive(false);
        w.Leave();
        EXPECT_FALSE(Prefs::HasKey(kPrefix + "Pos_YVal"));
    }
}

TEST(HairInit, AStrandSwitchedOffInTheSalonSavesAtOnce) {
    StrandWorld w;
    Strand s = w.Open("3.WorkingScene");
    s.go->transform()->SetLocalPosition({0, 0.125f, 0});
    s.go->SetActive(false);
    // Read with no frame or scene change in between, so the save must happen within SetActive
    // itself.
    EXPECT_FLOAT_EQ(Prefs::GetFloat(kPrefix + "Pos_YVal", -1), 0.125f);
}

// The saved angle is the world one, and the world angle is what comes back: under tilted
// parents the strand does not turn further on every visit.
TEST(HairInit, UnderTurnedParentsTheWorldAngleComesBack) {
    StrandWorld w;
    Strand s = w.Open("3.WorkingScene", {.groupAngle = 30, .nodeAngle = 20});
    s.go->transform()->SetLocalEulerAngles({0, 0, 10});
    // The group's 30, the node's 20 and the strand's own 10 add up to 60 in the world, and this
    // sum is what gets saved.
    ASSERT_NEAR(s.go->transform()->eulerAngles().z, 60, 1e-3);
    w.Leave();
    EXPECT_NEAR(Prefs::GetFloat(kPrefix + "Rot_ZVal", -1), 60, 1e-3);
    // The next visit, under the same pose: exactly where it was, not 50 degrees further.
    Strand again = w.Open("2.CharacterSelection", {.groupAngle = 30, .nodeAngle = 20});
    EXPECT_NEAR(again.go->transform()->eulerAngles().z, 60, 1e-3);
    // The parents turn by 50 again, so the restore has to set 60 - 50 = 10 locally. Setting the
    // saved 60 as the local angle would point the strand at 110.
    EXPECT_NEAR(again.go->transform()->localEulerAngles().z, 10, 1e-3);
    // Another pose of the parents: the strand still points where it pointed.
    Strand tilted = w.Open("5.FinalScene", {.groupAngle = -15});
    // With the parents at -15 the local angle has to become 75 to give the same 60.
    EXPECT_NEAR(tilted.go->transform()->eulerAngles().z, 60, 1e-3);
}

TEST(HairInit, TheSpringCheckRunsOutsideTheSelection) {
    struct Row {
        const char* scene;
        float scaleY;
        bool springBefore, springAfter;
    };
    // Outside the selection a spring that is on goes off below a scale of 0.2, and in the other
    // rows it ends up on; exactly 0.2 is long enough. In the selection it stays as the scene set
    // it.
    const Row rows[] = {
        {"3.WorkingScene", 0.19f, true, false}, {"3.WorkingScene", 0.2f, false, true},
        {"3.WorkingScene", 0.5f, true, true},
        // Short but already off: the check's "otherwise" switches it back on, as in the salon's steps.
        {"5.FinalScene", 0.1f, false, true},
        {"2.CharacterSelection", 0.1f, true, true}, {"2.CharacterSelection", 0.9f, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.scene) + " " + std::to_string(r.scaleY));
        StrandWorld w;
        SaveState(r.scaleY, 0, 0, 0, "FFFFFF", "Curl1");
        Strand s = w.Open(r.scene, {.springOn = r.springBefore});
        EXPECT_EQ(s.spring->enabled(), r.springAfter);
    }
}

// There is no curl counter to set here, so the restore must cope without HairWorking and still
// bring back mesh and tag.
TEST(HairInit, AStrandWithoutTheStrandBehaviourStillRestores) {
    StrandWorld w;
    SaveState(0.5f, 0, 0, 0, "FFFFFF", "Curl2");
    Strand s = w.Open("2.CharacterSelection", {.withStrandBehaviour = false});
    EXPECT_EQ(s.mesh->mesh, kCurl2);
    EXPECT_EQ(s.go->tag(), "Curl2");
}

}  // namespace
}  // namespace ws::test
