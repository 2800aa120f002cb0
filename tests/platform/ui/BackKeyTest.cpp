/*
 * Checks which single action one press of the back key leads to on a screen with stacked panels.
 * The fixture builds the screen, gives the handler its panels from bottom to top, and has the
 * buttons write to one shared string, so a test can read what ran and in what order. The tests
 * open panels directly, press the key, then compare the string and the panels' active flags.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestWorld.h"
#include "platform/ui/BackKeyHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace ws;

namespace {

// A screen with a home button and two panels (the second opens over the first); each close
// button hides its panel and notes it, the home button notes itself.
struct BackKeyScreen : ::testing::Test {
    void SetUp() override {
        ui.Open([this](Transform* canvas) {
            home = MakeButton("HomeBtn", canvas, [this] { said += "home "; });
            handler = GameObject::Create("BackKey")->AddComponent<BackKeyHandler>();
            // Used when no listed panel is open.
            handler->fallback = home;
            for (const char* name : {"Lower", "Upper", "Bare"}) {
                GameObject* panel = test::UiWorld::Element(name, canvas, {0, 0}, {600, 600})->gameObject();
                Button* close = nullptr;
                // Bare keeps a null close button, so the handler has to hide that panel itself and
                // nothing is written to said.
                if (std::string(name) != "Bare") {
                    // name points to a string literal, so the copied pointer is still good when
                    // the button is clicked long after the loop.
                    close = MakeButton("Close", panel->transform(), [this, panel, name] {
                        said += std::string("close ") + name + " ";
                        panel->SetActive(false);
                    });
                }
                panel->SetActive(false);
                // The order of the list decides: of the open panels, the one added last is closed
                // first.
                handler->panels.push_back({panel, close});
                panels.push_back(panel);
            }
        });
    }
    static Button* MakeButton(const char* name, Transform* parent, std::function<void()> call) {
        RectTransform* rt = test::UiWorld::Element(name, parent, {0, 0}, {100, 100});
        rt->gameObject()->AddComponent<Image>();
        Button* b = rt->gameObject()->AddComponent<Button>();
        b->Bind("Test.Click", std::move(call));
        return b;
    }
    // The injected key is acted on in a frame, so one must run before a test looks at the result.
    void PressBack() {
        ui.input.InjectBackKey();
        ui.world.Frames(1);
    }
    test::UiWorld ui;
    BackKeyHandler* handler = nullptr;
    Button* home = nullptr;
    std::vector<GameObject*> panels;  // Lower, Upper, Bare
    std::string said;
};

TEST_F(BackKeyScreen, ClosesTheTopmostOpenPanelElseGoesHome) {
    struct Case {
        const char* what;
        bool lower, upper, bare;
        bool homeUsable;
        const char* said;
        bool lowerAfter, upperAfter, bareAfter;
    } const cases[] = {
        {"nothing open", false, false, false, true, "home ", false, false, false},
        {"one panel", true, false, false, true, "close Lower ", false, false, false},
        {"the upper of two", true, true, false, true, "close Upper ", true, false, false},
        {"a panel without a close button is hidden", true, false, true, true, "", true, false, false},
        {"no usable home button", false, false, false, false, "", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The screen is built once for the whole table, so each case sets the log, the three
        // panels and the home button anew.
        said.clear();
        panels[0]->SetActive(c.lower);
        panels[1]->SetActive(c.upper);
        panels[2]->SetActive(c.bare);
        home->SetInteractable(c.homeUsable);
        PressBack();
        EXPECT_EQ(said, c.said);
        EXPECT_EQ(panels[0]->activeSelf(), c.lowerAfter);
        EXPECT_EQ(panels[1]->activeSelf(), c.upperAfter);
        EXPECT_EQ(panels[2]->activeSelf(), c.bareAfter);
    }
}

TEST_F(BackKeyScreen, OnePressDoesOneThingAndNoPressNothing) {
    panels[0]->SetActive(true);
    panels[1]->SetActive(true);
    // Frames without a key press must leave the open panels alone.
    ui.world.Frames(5);
    EXPECT_EQ(said, "");
    PressBack();
    PressBack();
    PressBack();
    // Each press finds the screen as the one before left it: the upper panel goes, then the lower,
    // and with none open the third reaches the home button.
    EXPECT_EQ(said, "close Upper close Lower home ");
}

}  // namespace
