// Touches on world colliders: the topmost collider under a touch gets down, drag, up and over.
#include <array>
#include <climits>

#include "PhysicsFixture.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/ColliderPointer.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace ws::test::physics {
namespace {

// The constructor notes the six static Screen values before setting its own 540 by 960 screen, and
// the destructor puts them back, so later tests don't inherit this one. The input and pointer
// systems are members and die before the inherited world does, so the destructor must take them
// out of its engine first, or it would hold pointers to dead objects.
class PointerTest : public PhysicsTest {
protected:
    PointerTest()
        : savedScreen_{Screen::windowWidth(), Screen::windowHeight(), Screen::viewportX(), Screen::viewportY(),
                       Screen::width(), Screen::height()} {
        Screen::Set(540, 960, 0, 0, 540, 960);
        world.engine().AddSystem(&input);
        world.engine().AddSystem(&pointer);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
    }
    ~PointerTest() override {
        world.engine().RemoveSystem(&pointer);
        world.engine().RemoveSystem(&input);
        auto& s = savedScreen_;
        Screen::Set(s[0], s[1], s[2], s[3], s[4], s[5]);
    }
    // Lets the tests give touches in world units on the z = 0 plane; the result depends on the
    // screen and camera set up in the constructor.
    Vec2 ScreenAt(Vec2 worldPoint) const { return camera->WorldToScreenPoint({worldPoint.x, worldPoint.y, 0}).xy(); }
    Listener* Target(const std::string& name, Vec3 pos, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetPosition(pos);
        go->AddComponent<BoxCollider2D>();
        return go->AddComponent<Listener>();
    }
    static std::vector<std::string> Whats(const Listener* l) {
        std::vector<std::string> out;
        for (auto& h : l->log) out.push_back(h.what);
        return out;
    }

    // Kept in the argument order of Screen::Set: window width and height, viewport x and y, then
    // width and height.
    std::array<int, 6> savedScreen_;
    Input input;
    ColliderPointer pointer;
    Camera* camera = nullptr;
};

// The rows rank the rules: z first, then whether and in what order a sprite is drawn, then place
// in the hierarchy. In the first row b at z -1 is nearer the camera at z -10 and beats a's order
// of 10. In the last row b is the later root but has no sprite, so a wins.
TEST_F(PointerTest, TopmostOfStackedCollidersIsPicked) {
    struct StackCase {
        const char* name;
        float zA, zB;
        int orderA, orderB;  // sorting order of a sprite on each; INT_MIN: no sprite
        bool bUnderA;        // b is a child of a (later in the hierarchy either way)
        const char* expected;
    };
    const StackCase cases[] = {
        {"nearer z wins over drawing order", 0, -1, 10, 0, false, "b"},
        {"same z: higher sorting order", 0, 0, 5, 2, false, "a"},
        {"same z and order: later root", 0, 0, 3, 3, false, "b"},
        {"same z and order: child after parent", 0, 0, 3, 3, true, "b"},
        {"drawn beats undrawn", 0, 0, INT_MIN, 0, false, "b"},
        {"undrawn later root loses to drawn", 0, 0, 0, INT_MIN, false, "a"},
    };
    for (const StackCase& c : cases) {
        SCOPED_TRACE(c.name);
        Listener* a = Target("a", {0, 0, c.zA});
        Listener* b = Target("b", {0.2f, 0, c.zB}, c.bUnderA ? a->transform() : nullptr);
        if (c.orderA != INT_MIN) a->gameObject()->AddComponent<SpriteRenderer>()->sortingOrder = c.orderA;
        if (c.orderB != INT_MIN) b->gameObject()->AddComponent<SpriteRenderer>()->sortingOrder = c.orderB;
        // The point lies between the centres at x = 0 and 0.2, where both boxes must cover it. No
        // frame runs after the pair is made, so Pick has to see brand-new colliders.
        Collider2D* hit = pointer.Pick({0.1f, 0});
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->gameObject()->name(), c.expected);
        // A child b goes with its parent, so it is destroyed separately only when it is a root.
        // The frame completes the removal; otherwise this pair would still be stacked under the
        // next row's point.
        GameObject::Destroy(a->gameObject());
        if (!c.bUnderA) GameObject::Destroy(b->gameObject());
        world.Frames(1);
    }
}

// Ties between stacked colliders go to the later object in depth-first order: across roots and
// scenes, between cousins at different depths, and between an object and its own ancestors.
TEST_F(PointerTest, HierarchyOrderIsDepthFirstAcrossScenes) {
    GameObject* root1 = GameObject::Create("root1");
    GameObject* b = GameObject::Create("b", root1->transform());
    GameObject* a = GameObject::Create("a", root1->transform());
    a->transform()->SetAsFirstSibling();  // made second, placed first
    GameObject* a1 = GameObject::Create("a1", a->transform());
    GameObject* a2 = GameObject::Create("a2", a->transform());
    GameObject* a21 = GameObject::Create("a21", a2->transform());
    GameObject* b1 = GameObject::Create("b1", b->transform());
    GameObject* kept = GameObject::Create("kept");
    GameObject::DontDestroyOnLoad(kept);  // the persistent scene comes after the active one
    GameObject* root2 = GameObject::Create("root2");
    GameObject* c = GameObject::Create("c", root2->transform());
    const GameObject* order[] = {root1, a, a1, a2, a21, b, b1, root2, c, kept};
    const int n = static_cast<int>(std::size(order));
    // All 100 ordered pairs are checked, so the relation must hold one way, fail the other way,
    // and be false for an object against itself.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            EXPECT_EQ(ColliderPointer::HierarchyBefore(order[i], order[j]), i < j)
                << order[i]->name() << " before " << order[j]->name();
}

TEST_F(PointerTest, DownDragUpGoToThePressedObjectAndOverFollowsTheFinger) {
    Listener* front = Target("front", {0, 0, -1});
    Listener* back = Target("back", {0.3f, 0, 0});
    input.InjectPointerDown(ScreenAt({0.1f, 0}));
    world.Frames(1);
    EXPECT_EQ(pointer.pressed(), front->gameObject());
    world.Frames(2);  // held in place
    input.InjectPointerMove(ScreenAt({3, 3}));  // off both
    world.Frames(2);
    input.InjectPointerUp(ScreenAt({3, 3}));
    world.Frames(2);
    // The first frame gives down and over, the two held frames drag and over each, the two frames
    // off the collider drag alone, and the release just up. The second frame after the release
    // adds nothing.
    const std::vector<std::string> expected{"down", "over", "drag", "over", "drag", "over", "drag", "drag", "up"};
    EXPECT_EQ(Whats(front), expected);
    EXPECT_TRUE(back->log.empty());
    EXPECT_EQ(pointer.pressed(), nullptr);
}

// The press stays with the first collider, so it gets the drag and the up even with the finger at
// x = 2. The second hears over once, in the move frame; the release frame sends no over.
TEST_F(PointerTest, SlidingOntoAnotherColliderSendsOverButNotDown) {
    Listener* first = Target("first", {-2, 0, 0});
    Listener* second = Target("second", {2, 0, 0});
    input.InjectPointerDown(ScreenAt({-2, 0}));
    world.Frames(1);
    input.InjectPointerMove(ScreenAt({2, 0}));
    world.Frames(1);
    input.InjectPointerUp(ScreenAt({2, 0}));
    world.Frames(1);
    EXPECT_EQ(Whats(first), (std::vector<std::string>{"down", "over", "drag", "up"}));
    EXPECT_EQ(Whats(second), (std::vector<std::string>{"over"}));
}

TEST_F(PointerTest, NothingHappensWhenTheUiCaughtThePointer) {
    bool uiCaught = true;
    // The hook captures the flag by reference, so changing the local later changes the answer
    // without installing a new hook.
    pointer.uiCaughtPointer = [&] { return uiCaught; };
    Listener* target = Target("target", {0, 0, 0});
    input.InjectPointerDown(ScreenAt({0, 0}));
    world.Frames(3);
    input.InjectPointerUp(ScreenAt({0, 0}));
    world.Frames(1);
    EXPECT_TRUE(target->log.empty());
    // The same touch with the UI out of the way reaches the collider.
    uiCaught = false;
    input.InjectPointerDown(ScreenAt({0, 0}));
    world.Frames(1);
    EXPECT_EQ(Whats(target), (std::vector<std::string>{"down", "over"}));
}

// The target is destroyed while pressed, then the camera is switched off before the release. The
// last two frames therefore run with neither, and the release must still clear the pressed object.
TEST_F(PointerTest, MissingCameraOrDestroyedTargetIsHarmless) {
    Listener* target = Target("target", {0, 0, 0});
    input.InjectPointerDown(ScreenAt({0, 0}));
    world.Frames(1);
    GameObject::Destroy(target->gameObject());
    world.Frames(1);
    camera->SetEnabled(false);
    world.Frames(1);
    input.InjectPointerUp(ScreenAt({0, 0}));
    world.Frames(1);
    EXPECT_EQ(pointer.pressed(), nullptr);
}

}  // namespace
}  // namespace ws::test::physics
