// Trigger-stay reports: every step while overlapping, and never after separation or removal.
#include <functional>

#include "PhysicsFixture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"

namespace ws::test::physics {
namespace {

// Holds the usual pair: a trigger box and a plain box that overlap, each with a Listener logging
// what it hears and at which step. SetUpPair overwrites the pointers without destroying the old
// objects, so a test that calls it in a loop must remove the previous pair itself.
class TriggerTest : public PhysicsTest {
protected:
    // A trigger "follower" on a "strand".
    void SetUpPair() {
        // The boxes keep their default size, which has to be wide enough for centres 0.5 apart to
        // overlap.
        follower = Make<BoxCollider2D>("follower", {0, 0, 0}, true);
        strand = Make<BoxCollider2D>("strand", {0.5f, 0, 0});
        fl = follower->gameObject()->AddComponent<Listener>();
        sl = strand->gameObject()->AddComponent<Listener>();
    }

public:  // the removal table reaches these
    // Public because C++ doesn't let a test body, which belongs to a derived class, reach
    // protected members through a plain TriggerTest reference, and that is what the removal
    // lambdas are given.
    BoxCollider2D* follower = nullptr;
    BoxCollider2D* strand = nullptr;
    Listener* fl = nullptr;
    Listener* sl = nullptr;
};

TEST_F(TriggerTest, StayIsReportedOnBothSidesEveryStepUntilTheyPart) {
    SetUpPair();
    // Read before stepping, so it is the number the next step will carry. The loop below then
    // proves one report per step with no gap: entry 0 at first, entry 9 at first + 9.
    const int first = FixedSteps() + 1;
    Steps(10);
    ASSERT_EQ(fl->Count("stay:strand"), 10);
    ASSERT_EQ(sl->Count("stay:follower"), 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(fl->log[i].step, first + i);

    follower->transform()->SetPosition({3, 0, 0});
    Steps(5);
    EXPECT_EQ(fl->Count("stay:strand"), 10);

    // Coming back must start the reports again: 10 from before the parting plus 3 new steps make
    // 13.
    follower->transform()->SetPosition({0.2f, 0, 0});
    Steps(3);
    EXPECT_EQ(fl->Count("stay:strand"), 13);
}

TEST_F(TriggerTest, RemovingEitherColliderStopsTheReports) {
    using Remove = std::function<void(TriggerTest&)>;
    const std::pair<const char*, Remove> ways[] = {
        {"strand collider disabled", [](TriggerTest& t) { t.strand->SetEnabled(false); }},
        {"strand object deactivated", [](TriggerTest& t) { t.strand->gameObject()->SetActive(false); }},
        {"strand collider destroyed", [](TriggerTest& t) { GameObject::Destroy(t.strand); }},
        {"strand object destroyed", [](TriggerTest& t) { GameObject::Destroy(t.strand->gameObject()); }},
        {"follower collider destroyed", [](TriggerTest& t) { GameObject::Destroy(t.follower); }},
        {"follower no longer a trigger", [](TriggerTest& t) { t.follower->isTrigger = false; }},
    };
    for (auto& [name, remove] : ways) {
        SCOPED_TRACE(name);
        SetUpPair();
        // The handles are taken before the removal because some rows destroy a collider or its
        // whole object, after which follower or strand may no longer be used for the clean-up.
        Ref<GameObject> fgo(follower->gameObject()), sgo(strand->gameObject());
        Steps(2);
        // Shows that the pair was reporting before the removal; without it, silence afterwards
        // would prove nothing.
        ASSERT_EQ(fl->Count("stay:strand"), 2);
        remove(*this);
        world.Frames(1);  // destruction is deferred to the end of the frame
        const int before = fl->Count("stay:strand");
        Steps(4);
        EXPECT_EQ(fl->Count("stay:strand"), before);
        // Two steps ran before the removal, and the frame that completes it may add at most one
        // more report. The count is therefore taken after that frame and must then stay put for
        // four steps.
        EXPECT_LE(before, 3);
        GameObject::Destroy(fgo.get());
        GameObject::Destroy(sgo.get());
        world.Frames(1);
        // The rows share one physics world, so each must leave it empty or its leftovers could be
        // heard in the next.
        EXPECT_EQ(physics.colliderCount(), 0u);
    }
}

// Adds its trigger box from Update, the way the tool follower does once a tool is armed.
class AddsBoxOnce : public Behaviour {
public:
    bool armed = false;
    int addedAtStep = -1;
    // Stays idle until armed, and the component check keeps later frames from adding a second box.
    // The size and trigger flag are set after the box has been added, so physics must use the
    // fields as they stand at the next step, not as they were on joining.
    void Update() override {
        if (!armed || gameObject()->GetComponent<BoxCollider2D>()) return;
        auto* box = gameObject()->AddComponent<BoxCollider2D>();
        box->size = {0.55f, 0.55f};
        box->isTrigger = true;
        addedAtStep = FixedSteps();
    }
};

TEST_F(TriggerTest, ColliderAddedAtRunTimeOverlapsFromItsFirstStep) {
    strand = Make<BoxCollider2D>("strand", {0.2f, 0, 0});
    sl = strand->gameObject()->AddComponent<Listener>();
    GameObject* go = GameObject::Create("follower");
    auto* adder = go->AddComponent<AddsBoxOnce>();
    auto* listener = go->AddComponent<Listener>();
    Steps(3);
    EXPECT_TRUE(listener->log.empty());
    adder->armed = true;
    world.Frames(1);
    ASSERT_GE(adder->addedAtStep, 0);
    Steps(1);
    ASSERT_FALSE(listener->log.empty());
    // The step count noted in Update is of steps already begun, so the first possible report is
    // one later: a box added at count 4 must be heard at step 5.
    EXPECT_EQ(listener->log.front().step, adder->addedAtStep + 1);
    EXPECT_EQ(sl->log.front().step, adder->addedAtStep + 1);
}

TEST_F(TriggerTest, LayerMatrixDecidesWhichLayersReport) {
    struct LayerCase {
        int triggerLayer, otherLayer;
        bool reported;
    };
    Physics2D::IgnoreLayerCollision(9, 5);
    // This call takes whether the layers collide, while IgnoreLayerCollision above takes the
    // layers to be ignored, so false here has the same effect. It covers layer 2 against itself
    // only: 2 with 9 still reports.
    physics.SetLayerCollision(2, 2, false);
    const LayerCase cases[] = {
        {9, 9, true}, {9, 0, true}, {9, 5, false}, {5, 9, false}, {5, 5, true}, {2, 2, false}, {2, 9, true},
    };
    // Asked in the opposite order to the call that set it, since the matrix must be symmetric; the
    // rows 9 x 5 and 5 x 9 check the same for reports.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(5, 9));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 0));
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.triggerLayer << " x " << c.otherLayer);
        SetUpPair();
        // The layers change after the colliders were made on their starting layer, so the filter
        // has to follow the object's present layer.
        follower->gameObject()->SetLayer(c.triggerLayer);
        strand->gameObject()->SetLayer(c.otherLayer);
        Steps(1);
        EXPECT_EQ(fl->Count("stay:strand"), c.reported ? 1 : 0);
        GameObject::Destroy(follower->gameObject());
        GameObject::Destroy(strand->gameObject());
        world.Frames(1);
    }
}

TEST_F(TriggerTest, NoReportsWithoutATriggerOrWithinOneObject) {
    auto* a = Make<BoxCollider2D>("a", {0, 0, 0});
    auto* b = Make<BoxCollider2D>("b", {0.1f, 0, 0});
    auto* la = a->gameObject()->AddComponent<Listener>();
    auto* lb = b->gameObject()->AddComponent<Listener>();
    a->gameObject()->AddComponent<CircleCollider2D>()->isTrigger = true;  // the object's own trigger
    Steps(2);
    EXPECT_EQ(la->Count("stay:a"), 0);
    // Two steps give one report each, from a's circle meeting b. If the two plain boxes reported
    // as well, the count would be 4.
    EXPECT_EQ(la->Count("stay:b"), 2);  // its trigger does meet b
    EXPECT_EQ(lb->Count("stay:a"), 2);
}

// Every report lands in one shared log, to check the order across objects.
class SharedLog : public Behaviour {
public:
    std::vector<std::string>* out = nullptr;
    // Writes the receiver first and the other object second, so "s3<t1" means s3 heard t1. The log
    // pointer isn't checked, so it must be set before the first step.
    void OnTriggerStay2D(Collider2D* other) override {
        out->push_back(gameObject()->name() + "<" + other->gameObject()->name());
    }
};

TEST_F(TriggerTest, ReportsFollowTheOrderCollidersJoined) {
    std::vector<std::string> log;
    // Joined right to left, so the sweep's left-to-right order differs from join order.
    for (const char* name : {"s3", "s2", "s1"}) {
        // The digit in the name sets the place: s3 joins first but sits at x = 0.9, and s1 joins
        // last of the three at 0.3.
        float x = name[1] - '0';
        auto* s = Make<BoxCollider2D>(name, {x * 0.3f, 0, 0});
        s->gameObject()->AddComponent<SharedLog>()->out = &log;
    }
    auto* t1 = Make<CircleCollider2D>("t1", {0.6f, 0, 0}, true);
    auto* t0 = Make<CircleCollider2D>("t0", {0.3f, 0, 0}, true);
    t1->gameObject()->AddComponent<SharedLog>()->out = &log;
    t0->gameObject()->AddComponent<SharedLog>()->out = &log;
    Steps(1);
    // Pairs are sorted by their earlier joiner, then by the later one, and within a pair the
    // earlier joiner hears first. The three plain boxes overlap each other but give no entries,
    // having no trigger among them; six box and circle pairs plus the circle pair make 14 entries.
    const std::vector<std::string> expected{"s3<t1", "t1<s3", "s3<t0", "t0<s3", "s2<t1", "t1<s2", "s2<t0", "t0<s2",
                                            "s1<t1", "t1<s1", "s1<t0", "t0<s1", "t1<t0", "t0<t1"};
    EXPECT_EQ(log, expected);
}

// Switches a collider off from inside its report, as game code may.
class SwitchesOff : public Behaviour {
public:
    Collider2D* victim = nullptr;
    int heard = 0;
    // Counts before switching anything off, so the report in which a collider turns itself off is
    // included.
    void OnTriggerStay2D(Collider2D*) override {
        ++heard;
        if (victim) victim->SetEnabled(false);
    }
};

TEST_F(TriggerTest, HandlersMaySwitchCollidersOffMidStep) {
    auto* t = Make<BoxCollider2D>("t", {0, 0, 0}, true);
    auto* a = Make<BoxCollider2D>("a", {0.1f, 0, 0});
    auto* b = Make<BoxCollider2D>("b", {0.2f, 0, 0});
    auto* onT = t->gameObject()->AddComponent<SwitchesOff>();
    auto* onA = a->gameObject()->AddComponent<SwitchesOff>();
    auto* lb = b->gameObject()->AddComponent<Listener>();
    onT->victim = b;  // t hears a first, and turns b off before b is reported
    Steps(1);
    // Only the t and a pair is delivered. The t and b pair was also overlapping when the step
    // began, but b is off by the time its turn comes, so neither side hears it.
    EXPECT_EQ(onT->heard, 1);
    EXPECT_EQ(onA->heard, 1);
    EXPECT_TRUE(lb->log.empty());
    EXPECT_EQ(physics.colliderCount(), 2u);
    onA->victim = a;  // now a turns itself off in its own report
    Steps(2);
    // In the first of the two steps a hears t once more and turns itself off; the second step has
    // nothing left to report. Only t remains in the world.
    EXPECT_EQ(onA->heard, 2);
    EXPECT_EQ(physics.colliderCount(), 1u);
    // Without this, t would hear b first and switch it off again before b got its own report.
    onT->victim = nullptr;
    b->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(physics.colliderCount(), 2u);
    EXPECT_EQ(lb->Count("stay:t"), 1);
}

// The world refreshes only colliders it was told changed, so every way a collider's place or
// filing can change must reach the sweep: moves from above, reparenting, layers, edited fields.
// A crowd far off keeps the world large, so one change does not refresh everything anyway.
TEST_F(TriggerTest, EveryKindOfChangeReachesTheSweep) {
    // The strand is held as a plain Collider2D because the rows build boxes, circles and a
    // polygon. The pointers a and b stay null in rows that need no ancestor.
    struct Objects {
        GameObject* a = nullptr;  // the changed collider's ancestors, or a new parent
        GameObject* b = nullptr;
        Collider2D* strand = nullptr;
    };
    struct Change {
        const char* name;
        std::function<void(Objects&)> build;  // starts apart from the follower unless `before`
        std::function<void(Objects&)> apply;
        bool before, after;  // heard by the follower
    };
    auto child = [](const char* name, GameObject* parent, Vec3 local) {
        GameObject* go = GameObject::Create(name, parent->transform());
        go->transform()->SetLocalPosition(local);
        return go;
    };
    // Each change is sized to cross the gap to the follower at the origin. A box at 1.2 grown to
    // width 3 spans -0.3 to 2.7, an offset of -1 puts its centre at 0.2, and a circle of radius
    // 1.2 just reaches 0.
    const Change changes[] = {
        {"moved only by its parent",
         [&](Objects& o) {
             o.a = GameObject::Create("parent");
             o.a->transform()->SetPosition({3, 0, 0});
             o.strand = child("strand", o.a, {})->AddComponent<BoxCollider2D>();
         },
         [](Objects& o) { o.a->transform()->SetPosition({0.3f, 0, 0}); }, false, true},
        {"turned only by its parent",
         [&](Objects& o) {
             o.a = GameObject::Create("parent");
             o.a->transform()->SetPosition({0, -2, 0});
             // The strand starts at (2, -2). Turning the parent by 90 degrees carries the local
             // (2, 0) to (0, 2), which from (0, -2) lands on the follower at the origin.
             o.strand = child("strand", o.a, {2, 0, 0})->AddComponent<BoxCollider2D>();
         },
         [](Objects& o) { o.a->transform()->SetLocalEulerAngles({0, 0, 90}); }, false, true},
        {"moved by its grandparent while its parent was already marked",
         [&](Objects& o) {
             o.a = GameObject::Create("grandparent");
             o.a->transform()->SetPosition({3, 0, 0});
             o.b = child("parent", o.a, {});
             o.strand = child("strand", o.b, {})->AddComponent<BoxCollider2D>();
         },
         [](Objects& o) {
             o.b->transform()->SetLocalPosition({});
             (void)o.b->transform()->position();  // the parent clean again, the strand not
             // The strand's own transform is already stale here while its parent's is not. The
             // grandparent's move must still get through to the collider, though nothing about the
             // strand's own mark changes.
             o.a->transform()->SetPosition({0.3f, 0, 0});
         },
         false, true},
        {"reparented under an object over the follower",
         [&](Objects& o) {
             o.a = GameObject::Create("new parent");
             o.a->transform()->SetPosition({0.3f, 0, 0});
             o.strand = Make<BoxCollider2D>("strand", {3, 0, 0});
         },
         [](Objects& o) {
             o.strand->transform()->SetParent(o.a->transform(), false);
             // Zeroing the local position puts the strand on its new parent at x = 0.3, wherever
             // the reparenting itself left it.
             o.strand->transform()->SetLocalPosition({});
         },
         false, true},
        {"moved onto a layer the follower ignores",
         [&](Objects& o) { o.strand = Make<BoxCollider2D>("strand", {0.3f, 0, 0}); },
         [](Objects& o) { o.strand->gameObject()->SetLayer(5); }, true, false},
        {"grown by its size",
         [&](Objects& o) { o.strand = Make<BoxCollider2D>("strand", {1.2f, 0, 0}); },
         [](Objects& o) { static_cast<BoxCollider2D*>(o.strand)->size = {3, 1}; }, false, true},
        {"moved by its offset",
         [&](Objects& o) { o.strand = Make<BoxCollider2D>("strand", {1.2f, 0, 0}); },
         [](Objects& o) { o.strand->offset = {-1, 0}; }, false, true},
        {"a circle grown",
         [&](Objects& o) { o.strand = Make<CircleCollider2D>("strand", {1.2f, 0, 0}); },
         [](Objects& o) { static_cast<CircleCollider2D*>(o.strand)->radius = 1.2f; }, false, true},
        {"an outline edited in place",
         [&](Objects& o) {
             auto* poly = Make<PolygonCollider2D>("strand", {3, 0, 0});
             // The triangle starts at x = 3 to 4. Moving its first point to local -3 brings that
             // corner to the origin, through a plain write to a vector element that no setter
             // sees.
             poly->points = {{0, 0}, {1, 0}, {0, 1}};
             o.strand = poly;
         },
         [](Objects& o) { static_cast<PolygonCollider2D*>(o.strand)->points[0] = {-3, 0}; }, false, true},
        {"the follower no longer a trigger",
         [&](Objects& o) { o.strand = Make<BoxCollider2D>("strand", {0.3f, 0, 0}); },
         [this](Objects&) { follower->isTrigger = false; }, true, false},
    };
    physics.SetLayerCollision(0, 5, false);
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        std::vector<Ref<GameObject>> all;
        for (int i = 0; i < 16; ++i) all.emplace_back(Make<BoxCollider2D>("crowd", {10.0f + i, 0, 0})->gameObject());
        // Made anew for each row, since the last one clears its trigger flag. That row's lambda
        // captures the fixture, so it acts on whichever follower is current.
        follower = Make<BoxCollider2D>("follower", {0, 0, 0}, true);
        fl = follower->gameObject()->AddComponent<Listener>();
        Objects o;
        c.build(o);
        for (GameObject* go : {o.a, o.b, follower->gameObject(), o.strand->gameObject()})
            if (go) all.emplace_back(go);
        // The first step takes in all the new colliders and the second runs with nothing changed,
        // so the change that follows stands alone among 18 colliders.
        Steps(2);
        EXPECT_EQ(fl->Count("stay:strand"), c.before ? 2 : 0);
        c.apply(o);
        // Just one step is allowed: a change that reached the sweep a step late would fail here.
        Steps(1);
        EXPECT_EQ(fl->Count("stay:strand") - (c.before ? 2 : 0), c.after ? 1 : 0);
        for (auto& go : all) GameObject::Destroy(go.get());
        world.Frames(1);
        ASSERT_EQ(physics.colliderCount(), 0u);
    }
}

}  // namespace
}  // namespace ws::test::physics
