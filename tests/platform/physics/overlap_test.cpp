// Which shape pairs count as overlapping, seen through the world's trigger reports, so the
// transform (position, rotation, scale) and the broad phase take part too.
#include <functional>
#include <variant>

#include "PhysicsFixture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"

namespace ws::test::physics {
namespace {

struct Box {
    Vec2 size{1, 1};
};
struct Circle {
    float radius = 0.5f;
};
struct Poly {
    std::vector<Vec2> points;
};

struct ShapeAt {
    using Shape = std::variant<Box, Circle, Poly>;
    // The defaults let table rows stop at the position. The angle is in degrees, and the offset is
    // in the object's own frame, so it turns with the object.
    ShapeAt(Shape s, Vec2 p, float a = 0, Vec2 sc = {1, 1}, Vec2 off = {})
        : shape(std::move(s)), pos(p), angle(a), scale(sc), offset(off) {}
    Shape shape;
    Vec2 pos;
    float angle;
    Vec2 scale;
    Vec2 offset;
};

struct OverlapCase {
    const char* name;
    ShapeAt a, b;
    bool overlap;
};

// The long edge lies on x + y = 2. The point (1.2, 1.2) is 0.4 / 1.414 = 0.283 away from it, so a
// circle of radius 0.3 reaches the edge and one of 0.25 does not.
const std::vector<Vec2> kTriangle{{0, 0}, {2, 0}, {0, 2}};

// Touching counts as overlap. Many rows sit just either side of a limit: a unit box turned by 45
// degrees reaches 0.707 along x, so against an upright box the limit is 0.5 + 0.707 = 1.207,
// between the 1.2 and 1.25 rows. A circle scales by the larger axis: 0.5 * 2 + 0.1 = 1.1 covers
// the distance of 1.05. The diamonds at (1, 1) have overlapping bounds, but their centres are
// 1.414 apart along the diagonal, where the two half widths add up to only 1.
const OverlapCase kCases[] = {
    {"boxes overlapping", {Box{}, {0, 0}}, {Box{}, {0.9f, 0}}, true},
    {"boxes apart", {Box{}, {0, 0}}, {Box{}, {1.1f, 0}}, false},
    {"boxes touching edges", {Box{}, {0, 0}}, {Box{}, {1.0f, 0}}, true},
    {"boxes touching corners", {Box{}, {0, 0}}, {Box{}, {1.0f, 1.0f}}, true},
    {"rotated box reaching in with a corner", {Box{}, {0, 0}}, {Box{}, {1.2f, 0}, 45}, true},
    {"rotated box just short", {Box{}, {0, 0}}, {Box{}, {1.25f, 0}, 45}, false},
    {"diamonds whose bounds meet but shapes do not", {Box{}, {0, 0}, 45}, {Box{}, {1, 1}, 45}, false},
    {"diamonds meeting", {Box{}, {0, 0}, 45}, {Box{}, {0.7f, 0.7f}, 45}, true},
    {"circle near a box corner, bounds only", {Circle{}, {0.9f, 0.9f}}, {Box{}, {0, 0}}, false},
    {"circle over a box corner", {Circle{}, {0.8f, 0.8f}}, {Box{}, {0, 0}}, true},
    {"circle touching a box edge", {Circle{}, {1.0f, 0}}, {Box{}, {0, 0}}, true},
    {"circle inside a box", {Circle{0.1f}, {0.1f, 0}}, {Box{{3, 3}}, {0, 0}}, true},
    {"circles touching", {Circle{}, {0, 0}}, {Circle{}, {1.0f, 0}}, true},
    {"circles apart", {Circle{}, {0, 0}}, {Circle{}, {1.01f, 0}}, false},
    {"scaled circle", {Circle{}, {0, 0}, 0, {2, 0.5f}}, {Circle{0.1f}, {1.05f, 0}}, true},
    {"polygon edge crossing a circle", {Poly{kTriangle}, {0, 0}}, {Circle{0.3f}, {1.2f, 1.2f}}, true},
    {"circle beside the long edge", {Poly{kTriangle}, {0, 0}}, {Circle{0.25f}, {1.2f, 1.2f}}, false},
    {"circle inside a polygon", {Poly{kTriangle}, {0, 0}}, {Circle{0.1f}, {0.4f, 0.4f}}, true},
    {"polygon moved by its offset", {Poly{kTriangle}, {0, 0}, 0, {1, 1}, {5, 0}}, {Circle{0.1f}, {5.4f, 0.4f}}, true},
    {"polygon turned away", {Poly{kTriangle}, {0, 0}, 180}, {Circle{0.1f}, {0.4f, 0.4f}}, false},
    {"wide box from scale", {Box{}, {0, 0}, 0, {3, 1}}, {Circle{0.1f}, {1.55f, 0}}, true},
    {"scaled and rotated box", {Box{}, {0, 0}, 90, {3, 1}}, {Circle{0.1f}, {0, 1.55f}}, true},
    {"scaled and rotated box, side", {Box{}, {0, 0}, 90, {3, 1}}, {Circle{0.1f}, {1.55f, 0}}, false},
    {"box offset in its turned frame", {Box{}, {0, 0}, 90, {1, 1}, {2, 0}}, {Circle{0.1f}, {0, 2}}, true},
    {"polygon against a rotated box", {Poly{kTriangle}, {0, 0}}, {Box{}, {1.3f, 1.3f}, 45}, true},
    {"rotated box parallel to the long edge", {Poly{kTriangle}, {0, 0}}, {Box{}, {1.6f, 1.6f}, 45}, false},
};

class OverlapTest : public PhysicsTest {
protected:
    // Adds the collider that matches the variant's current alternative, plus a Listener so that
    // either side of a pair can be asked what it heard. The concrete collider type follows from
    // the shape, which is what makes the downcasts in the edit test valid.
    Collider2D* Build(const ShapeAt& s, const std::string& name, bool trigger) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({s.pos.x, s.pos.y, 0});
        go->transform()->SetLocalEulerAngles({0, 0, s.angle});
        go->transform()->SetLocalScale({s.scale.x, s.scale.y, 1});
        go->AddComponent<Listener>();
        Collider2D* c = nullptr;
        // get_if gives null when another alternative is held, so the final branch can only be a
        // Poly.
        if (auto* b = std::get_if<Box>(&s.shape)) {
            auto* box = go->AddComponent<BoxCollider2D>();
            box->size = b->size;
            c = box;
        } else if (auto* r = std::get_if<Circle>(&s.shape)) {
            auto* circle = go->AddComponent<CircleCollider2D>();
            circle->radius = r->radius;
            c = circle;
        } else {
            auto* poly = go->AddComponent<PolygonCollider2D>();
            poly->points = std::get<Poly>(s.shape).points;
            c = poly;
        }
        // Shape, offset and trigger flag are set after the component was added, so the world has
        // to read them later than AddComponent.
        c->offset = s.offset;
        c->isTrigger = trigger;
        return c;
    }
};

TEST_F(OverlapTest, ShapePairsReportWhenTheyOverlapWhicheverSideIsTheTrigger) {
    for (const OverlapCase& tc : kCases)
        for (bool aIsTrigger : {true, false}) {
            SCOPED_TRACE(std::string(tc.name) + (aIsTrigger ? " (a trigger)" : " (b trigger)"));
            Collider2D* a = Build(tc.a, "a", aIsTrigger);
            // Exactly one of the two is a trigger, and both sides must still hear about the
            // contact.
            Collider2D* b = Build(tc.b, "b", !aIsTrigger);
            Steps(1);
            auto* la = a->gameObject()->GetComponent<Listener>();
            auto* lb = b->gameObject()->GetComponent<Listener>();
            // A stay is reported once per fixed step, so after one step the count is 1, not merely
            // above 0.
            EXPECT_EQ(la->Count("stay:b"), tc.overlap ? 1 : 0);
            EXPECT_EQ(lb->Count("stay:a"), tc.overlap ? 1 : 0);
            GameObject::Destroy(a->gameObject());
            GameObject::Destroy(b->gameObject());
            // Lets the destruction take effect before the next pair reuses the names and the
            // place.
            world.Frames(1);
        }
}

TEST_F(OverlapTest, PointAndCircleQueriesFollowTheShapesAndLayers) {
    // Turned by 45 degrees, the unit box covers |x| + |y| <= 0.707. So (0, 0.69) is inside, while
    // (0.45, 0.45) sums to 0.9 and is outside, although within the bounds.
    Collider2D* box = Build({Box{}, {0, 0}, 45}, "diamond", false);
    box->gameObject()->SetLayer(9);
    Build({Circle{}, {3, 0}}, "ball", true);
    struct Query {
        Vec2 p;
        float radius;  // 0: point query
        int mask;
        const char* hit;  // nullptr: nothing
    };
    // The ball's left edge is at 2.5, so from (2, 0) a radius of 0.45 falls short and 0.5 just
    // touches. From (1.5, 0) the diamond's tip is 0.793 away and the ball 1.0, so a radius of 0.8
    // finds only the diamond. No step has run since the colliders were built, so queries must see
    // new ones without it.
    const Query queries[] = {
        {{0, 0.69f}, 0, kAllLayers, "diamond"},
        {{0.45f, 0.45f}, 0, kAllLayers, nullptr},  // inside the bounds, outside the diamond
        {{0, 0.69f}, 0, 1 << 0, nullptr},          // the diamond is on layer 9
        {{0, 0.69f}, 0, 1 << 9, "diamond"},
        {{3.4f, 0}, 0, kAllLayers, "ball"},
        {{2.0f, 0}, 0.45f, kAllLayers, nullptr},
        {{2.0f, 0}, 0.5f, kAllLayers, "ball"},
        {{1.5f, 0}, 0.8f, kAllLayers, "diamond"},
    };
    for (const Query& q : queries) {
        SCOPED_TRACE(testing::Message() << q.p.x << "," << q.p.y << " r " << q.radius);
        Collider2D* hit = q.radius > 0 ? Physics2D::OverlapCircle(q.p, q.radius, q.mask) : Physics2D::OverlapPoint(q.p, q.mask);
        EXPECT_EQ(hit ? hit->gameObject()->name() : "none", q.hit ? q.hit : "none");
    }
    std::vector<Collider2D*> all;
    // Both shapes lie within 1.5 of the centre, and the results must come with the diamond first.
    Physics2D::OverlapCircleAll({1.5f, 0}, 1.5f, all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], box);
    // The ball is a trigger, so the point that hit it above now finds nothing.
    physics.queriesHitTriggers = false;
    EXPECT_EQ(Physics2D::OverlapPoint({3.4f, 0}), nullptr);
}

TEST_F(OverlapTest, EditedShapeFieldsTakeEffectWithoutAMove) {
    Collider2D* probe = Build({Circle{0.1f}, {2, 0}}, "probe", true);
    // The casts rely on Build having picked the collider type from the shape passed in.
    auto* box = static_cast<BoxCollider2D*>(Build({Box{}, {0, 0}}, "box", false));
    auto* circle = static_cast<CircleCollider2D*>(Build({Circle{0.2f}, {2, 2}}, "circle", false));
    auto* poly = static_cast<PolygonCollider2D*>(Build({Poly{kTriangle}, {2, -3}}, "poly", false));
    auto* heard = probe->gameObject()->GetComponent<Listener>();
    struct Edit {
        const char* name;
        std::function<void()> apply;
        const char* reached;  // heard after the edit, or nullptr
        const char* left;     // no longer heard, or nullptr
    };
    // The probe is a circle of radius 0.1 at (2, 0). The widened box reaches x = 2.1, past the
    // probe's left side at 1.9. The grown circle reaches down from (2, 2) to y = 0, and the new
    // polygon's top point lies at -3 + 3.2 = 0.2, just above the probe's centre.
    const Edit edits[] = {
        {"box widened", [&] { box->size = {4.2f, 1}; }, "stay:box", nullptr},
        {"box moved away by its offset", [&] { box->offset = {0, 3}; }, nullptr, "stay:box"},
        {"circle grown", [&] { circle->radius = 2.0f; }, "stay:circle", nullptr},
        {"polygon reshaped", [&] { poly->points = {{0, 0}, {0.2f, 0}, {0, 3.2f}}; }, "stay:poly", nullptr},
    };
    // Edits add up: the grown circle still overlaps the probe when the polygon changes. That is
    // why a round checks only the names it lists.
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        // Drops the stays of earlier rounds, so the counts below come from the one step after the
        // edit.
        heard->log.clear();
        e.apply();
        Steps(1);
        if (e.reached) {
            EXPECT_EQ(heard->Count(e.reached), 1);
        }
        if (e.left) {
            EXPECT_EQ(heard->Count(e.left), 0);
        }
    }
}

}  // namespace
}  // namespace ws::test::physics
