/*
 * Sends presses, moves and releases to the event system at canvas coordinates and checks which
 * buttons and bindings answer. A hit needs a graphic that is a raycast target under the point; the
 * button that reacts may sit on that graphic's parent. The press picks the element and the
 * selection, and the release decides whether it was a click. The last part loads scenes through
 * the engine on the virtual clock, to fix when a newly opened scene starts to take taps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerBinding.h"

using namespace ws;

namespace {

// A 300 x 300 button in the canvas's middle (canvas 390..690, 810..1110), counting its clicks.
struct ButtonScene : ::testing::Test {
    void SetUp() override {
        ui.Open([this](Transform* canvas) {
            RectTransform* rt = test::UiWorld::Element("Play", canvas, {0, 0}, {300, 300});
            image = rt->gameObject()->AddComponent<Image>();
            button = rt->gameObject()->AddComponent<Button>();
            // The graphic that takes the pressed tint.
            button->targetGraphic = image;
            button->Bind("MainObj.PlayClick", [this] { ++clicks; });
        });
    }
    test::UiWorld ui;
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonScene, ClickNeedsPressAndReleaseInsideAnInteractableButton) {
    // The button's top edge is at 1110, so a point at y = 1200 is outside. Both ends of the
    // gesture have to be inside, whichever of them comes first.
    struct Case {
        const char* what;
        Vec2 down, up;
        bool interactable;
        int clicks;
    } const cases[] = {
        {"tap inside", {540, 960}, {540, 960}, true, 1},
        {"slide within", {400, 820}, {680, 1100}, true, 1},
        {"release outside", {540, 960}, {540, 1200}, true, 0},
        {"press outside, release inside", {540, 1200}, {540, 960}, true, 0},
        {"not interactable", {540, 960}, {540, 960}, false, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        // Set in each case, as the button is shared by the whole table and would keep the last
        // setting.
        button->SetInteractable(c.interactable);
        ui.Down(c.down);
        // A plain tap sends no move at all.
        if (c.up != c.down) ui.Move(c.up);
        ui.Up(c.up);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(ButtonScene, PressedLookWhileHeldAndSelectionByPress) {
    EXPECT_EQ(ui.events.currentSelectedGameObject(), nullptr);
    ui.Down({540, 960});
    EXPECT_EQ(button->transform()->localScale(), Vec3(0.92f, 0.92f, 0.92f));
    // The tint shows in the colour that is drawn; the colour field, checked next, must stay as it
    // was set.
    EXPECT_LT(image->drawColor().r, 1.0f);
    EXPECT_EQ(image->color, Color::White());  // the tint leaves the colour alone
    EXPECT_EQ(ui.events.currentSelectedGameObject(), button->gameObject());
    ui.Move({540, 1500});  // held outside: still pressed, and no click below
    EXPECT_TRUE(button->pressed());
    // A release outside still restores scale and tint, although it makes no click.
    ui.Up({540, 1500});
    EXPECT_EQ(button->transform()->localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(image->drawColor(), Color::White());
    EXPECT_EQ(clicks, 0);
    // The selection stays until something else is pressed; empty space clears it.
    EXPECT_EQ(ui.events.currentSelectedGameObject(), button->gameObject());
    ui.Tap({100, 100});
    EXPECT_EQ(ui.events.currentSelectedGameObject(), nullptr);
}

TEST_F(ButtonScene, ListenersSeeTheSelectedButtonDuringTheClick) {
    GameObject* seen = nullptr;
    // The selection is made by the press, so it is already in place when the release runs the
    // listeners.
    button->AddListener([&] { seen = EventSystem::current()->currentSelectedGameObject(); });
    ui.Tap({540, 960});
    EXPECT_EQ(seen, button->gameObject());
}

TEST_F(ButtonScene, RemovingRunTimeListenersKeepsTheBoundOnes) {
    int runtime = 0;
    // This overload stores an argument with the operation. One tap now adds 1 + 10 = 11 to clicks.
    button->Bind("SelectionObj.CharClick", 3, [&] { clicks += 10; });
    button->AddListener([&] { ++runtime; });
    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 11);
    EXPECT_EQ(runtime, 1);

    // Takes away only what AddListener added. The next tap therefore brings clicks to 22 and
    // runtime to 1 + 100 = 101; a surviving old listener would make it 102.
    button->RemoveAllListeners();
    button->AddListener([&] { runtime += 100; });
    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 22);
    EXPECT_EQ(runtime, 101);
    // An ASSERT, since the lines below index the list and must not run on a shorter one.
    ASSERT_EQ(button->boundListeners().size(), 2u);
    EXPECT_EQ(button->boundListeners()[0].operation, "MainObj.PlayClick");
    EXPECT_FALSE(button->boundListeners()[0].hasArgument);
    EXPECT_EQ(button->boundListeners()[1].operation, "SelectionObj.CharClick");
    EXPECT_EQ(button->boundListeners()[1].argument, 3);
}

TEST(EventSystem, TopElementBlocksWhatLiesBeneath) {
    struct Case {
        const char* what;
        bool coverIsTarget;
        bool coverActive;
        int clicks;
    } const cases[] = {
        {"an image above the button takes the tap", true, true, 0},
        {"a non-target image lets it through", false, true, 1},
        {"an inactive image lets it through", true, false, 1},
    };
    for (const Case& c : cases) {
        test::UiWorld ui;
        int clicks = 0;
        ui.Open([&](Transform* canvas) {
            RectTransform* b = test::UiWorld::Element("Btn", canvas, {0, 0}, {300, 300});
            b->gameObject()->AddComponent<Image>();
            b->gameObject()->AddComponent<Button>()->AddListener([&] { ++clicks; });
            // A later sibling is drawn, and hit, on top.
            RectTransform* cover = test::UiWorld::Element("Cover", canvas, {0, 0}, {1080, 400});
            // The cover spans y 760 to 1160, beyond the button's 810 to 1110 on both sides, so the
            // tap point lies on both elements.
            cover->gameObject()->AddComponent<Image>()->raycastTarget = c.coverIsTarget;
            cover->gameObject()->SetActive(c.coverActive);
        });
        ui.Tap({540, 960});
        EXPECT_EQ(clicks, c.clicks) << c.what;
        ui.Down({540, 960});
        // True in all three cases: when the cover does not count, the button's own image is still
        // under the pointer.
        EXPECT_TRUE(EventSystem::PointerOverUi()) << c.what;
        ui.Up({540, 960});
        // No graphic reaches up to y = 1800, so the pointer is over empty space.
        ui.Down({540, 1800});
        EXPECT_FALSE(EventSystem::PointerOverUi()) << c.what;
        ui.Up({540, 1800});
    }
}

TEST(EventSystem, HigherSortingCanvasIsOnTopAndAChildIconPressesItsButton) {
    test::UiWorld ui;
    int under = 0, over = 0;
    ui.Open([&](Transform* canvas) {
        RectTransform* b = test::UiWorld::Element("Under", canvas, {0, 0}, {300, 300});
        b->gameObject()->AddComponent<Image>();
        b->gameObject()->AddComponent<Button>()->AddListener([&] { ++under; });

        GameObject* top = GameObject::CreateWith<RectTransform>("Dialog");
        // The dialog is an object of its own, not a child of the first canvas, so the sorting
        // order and not the tree puts it on top.
        top->AddComponent<Canvas>()->sortingOrder = 5;
        RectTransform* ok = test::UiWorld::Element("Ok", top->transform(), {0, 0}, {200, 200});
        // This button has no graphic itself, so it can be pressed only through the icon made below
        // it.
        ok->gameObject()->AddComponent<Button>()->AddListener([&] { ++over; });
        test::UiWorld::Element("Icon", ok, {0, 0}, {100, 100})->gameObject()->AddComponent<Image>();
    });
    ui.Tap({540, 960});  // on the dialog's icon, which has no button of its own
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    // Inside the lower button, which starts at (390, 810), but clear of the icon's 490..590 by
    // 910..1010, so the higher canvas lets the tap through.
    ui.Tap({400, 820});  // outside the icon: the dialog has no graphic there
    EXPECT_EQ(under, 1);
}

TEST(EventSystem, PointerBindingEventsInOrder) {
    test::UiWorld ui;
    std::vector<std::string> log;
    PointerBinding* table = nullptr;
    ui.Open([&](Transform* canvas) {
        // Centred on (540, 360) and 600 high, so it covers y from 60 to 660.
        RectTransform* rt = test::UiWorld::Element("TableImg", canvas, {0, -600}, {1080, 600});
        rt->gameObject()->AddComponent<Image>();
        table = rt->gameObject()->AddComponent<PointerBinding>();
        const std::pair<PointerEvent, const char*> kinds[] = {
            {PointerEvent::Enter, "enter"}, {PointerEvent::Down, "down"}, {PointerEvent::BeginDrag, "begin"},
            {PointerEvent::Drag, "drag"},   {PointerEvent::Up, "up"},     {PointerEvent::EndDrag, "end"},
            {PointerEvent::Exit, "exit"}};
        for (auto [kind, name] : kinds)
            table->Bind(kind, std::string("TableImg.") + name, [&log, n = std::string(name)] { log.push_back(n); });
    });
    ui.Down({540, 360});
    ui.Move({542, 360});  // under the drag threshold
    ui.Move({600, 360});
    ui.Move({600, 360});  // no movement, no drag
    ui.Move({700, 360});
    ui.Move({700, 2000});  // off the element: it is left, the drag goes on
    ui.Up({700, 2000});
    // The first move past the threshold gives both begin and drag, the move to 700 a drag. Leaving
    // the element gives exit ahead of that move's drag, and the release gives up ahead of end.
    const std::vector<std::string> want = {"enter", "down", "begin", "drag", "drag", "exit", "drag", "up", "end"};
    EXPECT_EQ(log, want);

    // A plain tap: no drag at all.
    log.clear();
    ui.Tap({540, 360});
    // Here the finger lifts while still over the element, so exit comes last, after up.
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "up", "exit"}));
    EXPECT_EQ(table->bound(PointerEvent::Drag)[0].operation, "TableImg.drag");
}

TEST(EventSystem, DeactivatingThePressedButtonCancelsItsClick) {
    test::UiWorld ui;
    int clicks = 0;
    Button* button = nullptr;
    ui.Open([&](Transform* canvas) {
        RectTransform* rt = test::UiWorld::Element("B", canvas, {0, 0}, {300, 300});
        rt->gameObject()->AddComponent<Image>();
        button = rt->gameObject()->AddComponent<Button>();
        button->AddListener([&] { ++clicks; });
    });
    ui.Down({540, 960});
    button->gameObject()->SetActive(false);
    // Checked without running a frame: deactivation itself has to drop the press and restore the
    // scale.
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(button->transform()->localScale(), Vec3(1, 1, 1));
    // Active again before the release, so a press that was merely hidden and not cancelled would
    // click now.
    button->gameObject()->SetActive(true);
    ui.Up({540, 960});
    EXPECT_EQ(clicks, 0);
}

}  // namespace

namespace {

// Two scenes with a button at the same spot, as a quick second tap meets them: the first
// button opens the second scene.
struct SceneChange : ::testing::Test {
    SceneChange() {
        ui.events.sceneTapGuard = EventSystem::kSceneTapGuard;
        // The click only asks for the load; the change of scene happens in the next frame.
        Build("First", [this] { ui.world.engine().LoadScene("Second"); });
        Build("Second", [this] { ++secondClicks; });
        ui.world.engine().LoadScene("First");
        ui.world.Frames(1);
    }
    void Build(const char* scene, std::function<void()> click) {
        // The builder runs again at each load of the scene, long after Build has returned, so it
        // keeps its own copy of click.
        ui.world.engine().RegisterScene(scene, [click] {
            GameObject* go = GameObject::CreateWith<RectTransform>("Canvas");
            go->AddComponent<Canvas>();
            RectTransform* rt = test::UiWorld::Element("Btn", go->transform(), {0, 0}, {300, 300});
            rt->gameObject()->AddComponent<Image>();
            rt->gameObject()->AddComponent<Button>()->Bind("Test.Click", click);
        });
    }
    std::string Active() const { return SceneManager::ActiveSceneName(); }
    test::UiWorld ui;
    int secondClicks = 0;
};

// On the virtual clock: a scene's buttons take a tap from a quarter second after it opened.
TEST_F(SceneChange, ButtonsTakeNoTapInTheSceneFirstQuarterSecond) {
    // The 0.25 case lies right on the edge of the guard time and must already click.
    struct Case {
        float after;  // seconds the second scene has been open when the tap lands
        int clicks;
    } const cases[] = {{0, 0}, {0.1f, 0}, {0.2f, 0}, {0.25f, 1}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        // The first scene has only just opened too, so its own guard has to run out before its
        // button can be used.
        ui.world.Seconds(EventSystem::kSceneTapGuard);
        ASSERT_EQ(Active(), "First");
        ui.Tap({540, 960});
        ui.world.Frames(1);  // the load asked for by the click
        ASSERT_EQ(Active(), "Second");
        secondClicks = 0;
        if (c.after > 0) ui.world.Seconds(c.after);
        ui.Tap({540, 960});
        EXPECT_EQ(secondClicks, c.clicks);
        ui.world.engine().LoadScene("First");
        ui.world.Frames(1);
    }
}

// A press begun on the old scene and released on the new one clicks nothing there, however
// long it was held.
TEST_F(SceneChange, PressFromTheSceneBeforeNeverClicksTheNextOne) {
    // Lets the press below be a valid one, so that the guard cannot be what stops the click.
    ui.world.Seconds(EventSystem::kSceneTapGuard);
    ui.Down({540, 960});
    ui.world.engine().LoadScene("Second");
    ui.world.Frames(1);
    ASSERT_EQ(Active(), "Second");
    // Outlasts the second scene's guard: when the release clicks nothing, it is because the press
    // began elsewhere.
    ui.world.Seconds(1);
    ui.Up({540, 960});
    EXPECT_EQ(secondClicks, 0);
    // A full tap afterwards must work, which shows that the old press left nothing behind.
    ui.Tap({540, 960});
    EXPECT_EQ(secondClicks, 1);
}

}  // namespace
