/*
 * Records the order in which the engine calls component hooks and compares it with exact lists.
 * Recorder components append tagged names to one shared log, which the fixture empties before each
 * test. Scenes are built inside Open, where waking waits until the builder returns, and Open also
 * runs the first frame. Later steps clear the log, change something, run frames and compare again;
 * other tests cover references, lookup, prefabs and the transform tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Prefab.h"
#include "support/TestWorld.h"

using namespace ws;

namespace {

std::vector<std::string> g_events;

struct Recorder : Behaviour {
    std::string tag;
    int boundField = 0;      // bound by the builder, as scene data does
    // Stays -1 until Awake runs, which tells a component that was not woken from one that saw the
    // default 0.
    int seenInAwake = -1;
    std::function<void(Recorder&)> onUpdate;
    void Log(const char* what) { g_events.push_back(tag + "." + what); }
    void Awake() override {
        seenInAwake = boundField;
        Log("Awake");
    }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override {
        Log("Update");
        if (onUpdate) {
            // The call goes through a copy because the tests' callbacks clear onUpdate while
            // running, and that would destroy the function being executed.
            auto f = onUpdate;
            f(*this);
        }
    }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
};

Recorder* Add(GameObject* go, const char* tag) {
    // Fields are set after AddComponent, so Awake sees them only when this is called inside a
    // build, where waking is deferred.
    auto* r = go->AddComponent<Recorder>();
    r->tag = tag;
    r->boundField = 7;
    return r;
}

}  // namespace

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
    test::TestWorld world;
};

TEST_F(Lifecycle, OrderOfHooksAcrossAFrameActivationAndParentDestruction) {
    Recorder *a = nullptr, *c = nullptr;
    GameObject* cObj = nullptr;
    world.Open("S", [&] {
        GameObject* ao = GameObject::Create("A");
        a = Add(ao, "A");
        Add(GameObject::Create("B", ao->transform()), "B");
        cObj = GameObject::Create("C");
        c = Add(cObj, "C");
        cObj->SetActive(false);
    });
    EXPECT_EQ(a->seenInAwake, 7) << "fields bound by the builder are visible in Awake";
    EXPECT_EQ(c->seenInAwake, -1) << "an inactive object is not woken";

    // Awake and OnEnable run as a pair for each object, parent before child; then come the Starts,
    // then the Updates. C was deactivated inside the builder, so it is absent.
    const std::vector<std::string> firstFrame = {"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable",
                                                  "A.Start", "B.Start",    "A.Update", "B.Update"};
    EXPECT_EQ(g_events, firstFrame);

    // Activation during Update wakes at once; Start waits for the next frame's Start phase.
    g_events.clear();
    a->onUpdate = [&](Recorder& self) {
        cObj->SetActive(true);
        self.onUpdate = nullptr;
    };
    world.Frames(1);
    // C wakes in the middle of A's Update but gets no Update of its own this frame, since it has
    // not started.
    const std::vector<std::string> second = {"A.Update", "C.Awake", "C.OnEnable", "B.Update"};
    EXPECT_EQ(g_events, second);

    g_events.clear();
    a->onUpdate = [&](Recorder& self) {
        GameObject::Destroy(self.gameObject());
        g_events.push_back("requested");
        self.onUpdate = nullptr;
    };
    world.Frames(1);
    // Destroy is deferred, so B and C still update after the request. Then OnDisable runs from
    // parent to child, and OnDestroy from child to parent.
    const std::vector<std::string> third = {"C.Start",     "A.Update",    "requested", "B.Update", "C.Update",
                                            "A.OnDisable", "B.OnDisable", "B.OnDestroy", "A.OnDestroy"};
    EXPECT_EQ(g_events, third);
    EXPECT_EQ(GameObject::Find("B"), nullptr);
}

TEST_F(Lifecycle, RefReadsNullOnlyAfterTheDeferredDestruction) {
    world.Open("S", [] { GameObject::Create("Target")->AddComponent<Recorder>(); });
    GameObject* go = GameObject::Find("Target");
    Ref<GameObject> ref(go);
    Ref<Recorder> comp(go->GetComponent<Recorder>());
    GameObject::Destroy(go);
    EXPECT_TRUE(ref) << "still there until the end of the update phase";
    world.Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(Lifecycle, DisablingAComponentAndDestroyingItAlone) {
    Recorder* r = nullptr;
    world.Open("S", [&] { r = Add(GameObject::Create("X"), "X"); });
    world.Frames(1);
    g_events.clear();
    r->SetEnabled(false);
    world.Frames(2);
    EXPECT_EQ(g_events, (std::vector<std::string>{"X.OnDisable"}));
    g_events.clear();
    r->SetEnabled(true);
    GameObject::Destroy(r);
    world.Frames(1);
    // Re-enabling calls OnEnable at once but not Start again, and one Update still runs before the
    // deferred destruction. Destroying a component leaves its object in place.
    EXPECT_EQ(g_events, (std::vector<std::string>{"X.OnEnable", "X.Update", "X.OnDisable", "X.OnDestroy"}));
    EXPECT_NE(GameObject::Find("X"), nullptr);
    EXPECT_EQ(GameObject::Find("X")->GetComponent<Recorder>(), nullptr);
}

TEST_F(Lifecycle, FindSeesOnlyActiveObjects) {
    world.Open("S", [] {
        GameObject* chars = GameObject::Create("Chars");
        for (int i = 0; i < 3; ++i) {
            GameObject* ch = GameObject::Create("Char" + std::to_string(i), chars->transform());
            GameObject::Create("FaceObj", ch->transform());
            // Each child owns a FaceObj of the same name, so the lookup must pass over the two
            // that lie under inactive parents.
            ch->SetActive(i == 2);
        }
    });
    GameObject* face = GameObject::Find("FaceObj");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->transform()->parent()->gameObject()->name(), "Char2");
    EXPECT_EQ(GameObject::Find("Char0"), nullptr);
    EXPECT_EQ(GameObject::Find("Chars/Char2/FaceObj"), face);
    EXPECT_EQ(GameObject::Find("Chars/Char0/FaceObj"), nullptr);
}

TEST_F(Lifecycle, PrefabWakesAfterItsFieldsAreBound) {
    world.Open("S", [] {});
    Prefab foam("Foam", [](Transform* parent) {
        GameObject* go = GameObject::Create("Foam", parent);
        auto* r = go->AddComponent<Recorder>();
        r->tag = "F";
        r->boundField = 42;
        return go;
    });
    // No scene is being built here, so Instantiate itself must hold back Awake until the prefab's
    // function has bound the fields and returned.
    GameObject* made = foam.Instantiate();
    EXPECT_EQ(made->GetComponent<Recorder>()->seenInAwake, 42);
}

TEST(TransformTree, WorldPoseSurvivesReparentingUnlessAskedNotTo) {
    test::TestWorld world;
    world.Open("S", [] {});
    GameObject* p = GameObject::Create("P");
    p->transform()->SetPosition({10, 0, 0});
    p->transform()->SetLocalEulerAngles({0, 0, 90});
    p->transform()->SetLocalScale({2, 2, 2});
    GameObject* c = GameObject::Create("C");
    c->transform()->SetPosition({10, 2, 0});

    c->transform()->SetParent(p->transform(), true);
    EXPECT_NEAR(c->transform()->position().x, 10, 1e-4);
    EXPECT_NEAR(c->transform()->position().y, 2, 1e-4);
    EXPECT_NEAR(c->transform()->localPosition().x, 1, 1e-4);  // (0,2) rotated back by 90, halved
    EXPECT_NEAR(c->transform()->localPosition().y, 0, 1e-4);
    EXPECT_NEAR(c->transform()->localScale().x, 0.5, 1e-5);

    c->transform()->SetParent(nullptr, false);
    EXPECT_NEAR(c->transform()->position().x, 1, 1e-4) << "local values kept";
    EXPECT_EQ(p->transform()->childCount(), 0);

    // Moving the parent moves the child.
    c->transform()->SetParent(p->transform(), false);
    p->transform()->SetPosition({0, 0, 0});
    // Local (1, 0) doubled is (2, 0), and turned by 90 degrees becomes (0, 2), hence y = 2. The
    // angle is compared through DeltaAngle because 0 and 360 are the same direction.
    EXPECT_NEAR(c->transform()->position().y, 2, 1e-4);
    EXPECT_NEAR(DeltaAngle(c->transform()->eulerAngles().z, 0), 0, 1e-3) << "local -90 under +90";
    EXPECT_EQ(p->transform()->GetChild(0), c->transform());
}
