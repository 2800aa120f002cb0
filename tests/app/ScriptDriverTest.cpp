/*
 * Runs short scripts against a small live scene and checks what the driver, the target resolver
 * and the scene dump make of them. Each test hands script text to Play, which parses it, runs a
 * fresh ScriptDriver on the fixture's engine and returns the status. Effects are then read from
 * the frame counter, the recorded button hits, the pointer, the message or the files written. The
 * engine and scene live on between Play calls of one test, so later calls see what earlier ones
 * left behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/SceneDump.h"
#include "app/Script.h"
#include "app/ScriptDriver.h"
#include "app/TargetResolver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace ws {
namespace {

// A small scene: a camera, a canvas with a hidden and a shown "Btn" (bound to T.Hit with 1 and 2),
// a label, and a world ball with an offset collider.
class DriverFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The pixel positions expected by the tests rest on this screen size.
        Screen::Set(540, 960, 0, 0, 540, 960);
        world_.engine().AddSystem(&input_);
        world_.engine().AddSystem(&physics_);
        world_.engine().AddSystem(&events_);
        world_.Open("Salon", [this] { Build(); });
    }
    // Shuts the engine down while its systems still exist. Members are destroyed in reverse order,
    // so events_, physics_ and input_ go before world_, whose engine was given their addresses.
    void TearDown() override { world_.engine().Shutdown(); }

    void Build() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* panel = GameObject::CreateWith<RectTransform>("Panel", canvas->transform());
        panel->GetTransform<RectTransform>()->Stretch();
        // Built before the shown button, which makes it the first "Btn" in tree order. The lookup
        // tests depend on this order.
        hidden_ = MakeButton(panel, {-300, 0}, 1);
        hidden_->SetActive(false);
        shown_ = MakeButton(panel, {216, -480}, 2);
        GameObject* label = GameObject::CreateWith<RectTransform>("Label", panel->transform());
        label->AddComponent<Text>()->SetText("Total: 12");
        GameObject* ball = GameObject::Create("Ball");
        ball->transform()->SetPosition({1, 2, 0});
        // The offset moves the collider's centre to (1.5, 2), away from the object's position, so
        // a test can tell which of the two a target resolves to.
        ball->AddComponent<CircleCollider2D>()->offset = {0.5f, 0};
    }
    // Both buttons get the same name and the same binding name; only the argument tells them
    // apart, in the "#T.Hit(2)" form of a target and in hits_.
    GameObject* MakeButton(GameObject* parent, Vec2 at, int arg) {
        GameObject* go = GameObject::CreateWith<RectTransform>("Btn", parent->transform());
        go->GetTransform<RectTransform>()->Place(at, {200, 200});
        go->AddComponent<Image>();
        go->AddComponent<Button>()->Bind("T.Hit", arg, [this, arg] { hits_.push_back(arg); });
        return go;
    }

    // Runs the text under the name "t.script", which is why expected messages start with that name
    // and a line number. The driver is local to the call, so its message and last pointer position
    // are copied out before it goes.
    int Play(const std::string& text, std::string* message = nullptr) {
        Script s;
        std::string err;
        EXPECT_TRUE(ParseScript(text, "t.script", s, &err)) << err;
        ScriptDriver::Config c;
        c.engine = &world_.engine();
        c.input = &input_;
        c.outDir = out_;
        c.renderer = renderer_;
        ScriptDriver d(std::move(s), c);
        int rc = d.Run();
        if (message) *message = d.message();
        lastPointer_ = d.pointer();
        return rc;
    }
    int frame() { return world_.engine().timeState().frame; }

    test::TestWorld world_;
    Input input_;
    PhysicsWorld physics_;
    EventSystem events_;
    GameObject* hidden_ = nullptr;
    GameObject* shown_ = nullptr;
    std::vector<int> hits_;
    Renderer* renderer_ = nullptr;
    Vec2 lastPointer_;
    std::string out_ = test::FreshDir("driver-out");
};

TEST_F(DriverFixture, TargetsResolveToTheRightObjectAndPoint) {
    struct Case {
        const char* target;
        Vec2 screen;
    };
    // Canvas scale 0.5: centre (540, 960) + (216, -480) -> (756, 480) canvas -> (378, 240) px.
    // Camera: 9.6 half height over 480 px, so a world unit is 50 px, origin at (270, 480).
    const Case cases[] = {
        {"Canvas/Panel/Btn", {378, 240}},
        {"Btn", {378, 240}},                 // the active one, though the hidden one comes first
        {"#T.Hit", {378, 240}},              // active buttons only
        {"#T.Hit(2)", {378, 240}},
        {"@756,1440", {378, 240}},           // top-left origin, y down
        {"world:1,2", {320, 580}},
        {"Ball", {345, 580}},                // the collider's centre, not the position
    };
    // At 50 px to a world unit, the ball's collider centre (1.5, 2) lands at 270 + 75 = 345 and
    // 480 + 100 = 580, while world:1,2 gives 320 and 580. The "@" target counts y from the top of
    // a canvas 1920 high: 1920 - 1440 = 480 units from the bottom, halved to 240 px.
    for (const Case& c : cases) {
        ScriptTarget t;
        std::string why;
        ASSERT_TRUE(ParseTarget(c.target, t, &why)) << why;
        auto p = TargetResolver::ScreenPoint(t, &why);
        ASSERT_TRUE(p.has_value()) << c.target << ": " << why;
        EXPECT_NEAR(p->x, c.screen.x, 0.01) << c.target;
        EXPECT_NEAR(p->y, c.screen.y, 0.01) << c.target;
    }
    ScriptTarget t;
    std::string why;
    ParseTarget("#T.Hit(1)", t, &why);
    EXPECT_EQ(TargetResolver::FindObject(t), nullptr) << "the argument-1 button is inactive";
    ParseTarget("Btn", t, &why);
    EXPECT_EQ(TargetResolver::FindObject(t), shown_);
    hidden_->SetActive(true);
    EXPECT_EQ(TargetResolver::FindObject(t), hidden_) << "both active: the first in tree order";
}

TEST_F(DriverFixture, TapGoesThroughInputAndClicksOnce) {
    // Play advances the engine itself, so the difference in the counter is the number of frames
    // the script took.
    const int start = frame();
    EXPECT_EQ(Play("tap #T.Hit(2)\n"), ScriptDriver::kOk);
    EXPECT_EQ(hits_, std::vector<int>{2});
    EXPECT_EQ(frame() - start, 2) << "press one frame, release the next";
    EXPECT_EQ(Play("press Btn\nrelease\n"), ScriptDriver::kOk);
    EXPECT_EQ(hits_, (std::vector<int>{2, 2}));
    // In canvas units this point is 100 from the left and 1820 from the bottom, far from the
    // button around (756, 480).
    EXPECT_EQ(Play("tap @100,100\n"), ScriptDriver::kOk);
    EXPECT_EQ(hits_.size(), 2u) << "a tap beside the button clicks nothing";
}

TEST_F(DriverFixture, WaitsAndDragsTakeWholeFrames) {
    struct Case {
        const char* script;
        int frames;
    };
    // Seconds become frames at 60 per second: 0.5 gives 30. A hold of 0.25 is 15 frames, with one
    // more for the press and one for the release, 17 in all.
    const Case cases[] = {{"wait 1\n", 60}, {"wait 0\n", 0}, {"frames 7\n", 7}, {"drag Ball 0.5\n", 30},
                          {"hold Btn 0.25\n", 1 + 15 + 1}, {"key back\n", 1}};
    for (const Case& c : cases) {
        const int start = frame();
        EXPECT_EQ(Play(c.script), ScriptDriver::kOk) << c.script;
        EXPECT_EQ(frame() - start, c.frames) << c.script;
    }
}

TEST_F(DriverFixture, DragEndsOnItsTargetInEvenSteps) {
    // Position 0,1920 is the lower left corner, pixel (0, 0), since y runs down from the top. The
    // end is checked twice, as the driver's own pointer and as the position the game reads from
    // Input.
    EXPECT_EQ(Play("press @0,1920\ndrag world:1,2 0.1\n"), ScriptDriver::kOk);
    EXPECT_NEAR(lastPointer_.x, 320, 0.01);
    EXPECT_NEAR(lastPointer_.y, 580, 0.01);
    EXPECT_NEAR(Input::pointerPosition().x, 320, 0.01) << "the game saw the last step";
}

TEST_F(DriverFixture, FailedChecksStopAtTheirLineWithStatus3) {
    // The log line and the three preferences must exist before the table runs, as its passing rows
    // look for them.
    Log::Info("a line the log check finds");
    Prefs::SetInt("Coins", 30);
    Prefs::SetString("Name", "Kit");
    Prefs::SetFloat("Volume", 0.5f);
    struct Case {
        const char* check;
        const char* mentions;  // empty: passes
    };
    const Case cases[] = {
        {"expect scene Salon", ""},
        {"expect scene Menu", "the active scene is \"Salon\""},
        {"expect active Canvas/Panel/Btn", ""},
        {"expect inactive Ball", "to be inactive"},
        {"expect active Nowhere", "target not found: \"Nowhere\""},
        {"tap Nowhere", "target not found"},
        {"tap #T.Miss", "target not found"},
        {"expect text Label \"Total: 12\"", ""},
        {"expect text Label \"Total: 13\"", "found \"Total: 12\""},
        {"expect text Ball \"x\"", "has no text"},
        {"expect pref int Coins 30", ""},
        {"expect pref int Coins 31", "found 30"},
        {"expect pref string Name Kit", ""},
        {"expect pref float Volume 0.50001", ""},
        {"expect pref float Volume 0.6", "found 0.5"},
        {"expect pref float Volume 1e-320", "found 0.5"},
        {"expect pref int Unset 0", "not set"},
        {"expect log \"the log check\"", ""},
        {"expect log \"never written\"", "no log line"},
    };
    // The float rows show a comparison with tolerance: 0.50001 matches a stored 0.5 and 0.6 does
    // not. The tiny 1e-320, below the normal range of a double, must still be read as a number and
    // compared, not refused. A preference that was never set fails even against 0, so a default
    // value cannot pass for a stored one.
    for (const Case& c : cases) {
        std::string message;
        const int rc = Play(std::string("frames 1\n") + c.check + "\nframes 1\n", &message);
        if (*c.mentions == '\0') {
            EXPECT_EQ(rc, ScriptDriver::kOk) << c.check << ": " << message;
            continue;
        }
        EXPECT_EQ(rc, ScriptDriver::kFailed) << c.check;
        // Finding the text at position 0 means that the message starts with it.
        EXPECT_EQ(message.rfind("t.script:2: ", 0), 0u) << message;
        EXPECT_NE(message.find(c.mentions), std::string::npos) << c.check << " -> " << message;
    }
}

// Shots are encoded and written beside the game, yet every one is on disk when the run ends; a
// folder that cannot take one still fails at its line.
TEST_F(DriverFixture, ShotsAreAllWrittenByTheEndAndAnUnwritableFolderFailsAtItsLine) {
    RendererConfig rc;
    rc.width = 54;
    rc.height = 96;
    Renderer r(rc);
    world_.engine().AddSystem(&r);
    renderer_ = &r;
    // The output folder has no "deeper" inside it yet; the shot has to create it.
    EXPECT_EQ(Play("shot a.png\nframes 2\nshot deeper/b.png\nshot a2.png\n"), ScriptDriver::kOk);
    for (const char* name : {"a.png", "deeper/b.png", "a2.png"}) {
        auto shot = Texture::Load(out_ + "/" + name);
        ASSERT_TRUE(shot) << name;
        EXPECT_EQ(shot->width(), 54);
        EXPECT_EQ(shot->height(), 96);
    }
    // The temporary stream closes at the end of this statement, leaving an ordinary file named
    // "blocker". No folder of that name can then be made, so the shot below it cannot be written.
    std::ofstream(out_ + "/blocker") << "a file where a folder would be";
    std::string message;
    EXPECT_EQ(Play("frames 1\nshot blocker/c.png\nframes 1\n", &message), ScriptDriver::kFailed);
    EXPECT_EQ(message.rfind("t.script:2: cannot write", 0), 0u) << message;
    // The renderer is a local of this test while the engine lives until TearDown, so it must be
    // taken out of the engine before it goes out of scope.
    world_.engine().RemoveSystem(&r);
    renderer_ = nullptr;
}

TEST_F(DriverFixture, OpenLoadsARegisteredSceneOnTheNextFrame) {
    world_.engine().RegisterScene("Gallery.Test", [] { GameObject::Create("GalleryRoot"); });
    const int start = frame();
    std::string message;
    ASSERT_EQ(Play("open Gallery.Test\nexpect scene Gallery.Test\nexpect active GalleryRoot\n", &message),
              ScriptDriver::kOk)
        << message;
    // The one frame belongs to the open command; the two checks after it take none.
    EXPECT_EQ(frame() - start, 1);
    EXPECT_EQ(Play("frames 1\nopen Nowhere\nframes 5\n", &message), ScriptDriver::kFailed);
    EXPECT_EQ(message, "t.script:2: no scene named \"Nowhere\"");
    EXPECT_EQ(world_.engine().activeScene()->name(), "Gallery.Test") << "a bad name leaves the scene alone";
}

TEST_F(DriverFixture, ATouchOnAHiddenOrOffScreenTargetAndAnEarlyQuitAreFailures) {
    // Under its old name the lookup would settle on the active "Btn" instead and the tap would
    // succeed.
    hidden_->SetName("HiddenBtn");
    std::string message;
    EXPECT_EQ(Play("frames 1\ntap HiddenBtn\n", &message), ScriptDriver::kFailed);
    EXPECT_EQ(message, "t.script:2: target is inactive: \"HiddenBtn\"");
    EXPECT_TRUE(hits_.empty());

    // Beyond the canvas's edge and beyond the camera's view: as unreachable as a hidden one.
    const struct {
        const char* target;
        const char* why;
    } offScreen[] = {{"tap OffBtn", "t.script:2: target is off screen: \"OffBtn\""},
                     {"press FarBall", "t.script:2: target is off screen: \"FarBall\""},
                     {"hold #T.Hit(3) 0.1", "t.script:2: target is off screen: \"#T.Hit(3)\""}};
    // With the canvas centre at x 540, this button's centre lies at -160; being 200 wide it ends
    // at -60, wholly left of the canvas.
    MakeButton(shown_->transform()->parent()->gameObject(), {-700, 0}, 3)->SetName("OffBtn");
    GameObject* far = GameObject::Create("FarBall");
    // The camera sees 9.6 units above its centre, so a ball at height 20 is far out of view.
    far->transform()->SetPosition({0, 20, 0});
    far->AddComponent<CircleCollider2D>();
    for (const auto& c : offScreen) {
        EXPECT_EQ(Play(std::string("frames 1\n") + c.target + "\n", &message), ScriptDriver::kFailed) << c.target;
        EXPECT_EQ(message, c.why);
    }
    EXPECT_TRUE(hits_.empty());

    // The request stays in force for the engine, so this part comes last. The check itself would
    // hold, as Salon is still the scene; the failure comes from the quit alone.
    world_.engine().RequestQuit();  // the game leaves on its own before the script is done
    EXPECT_EQ(Play("expect scene Salon\n", &message), ScriptDriver::kFailed);
    EXPECT_EQ(message, "t.script:1: the game quit before this command");
}

TEST_F(DriverFixture, QuitStopsTheScript) {
    const int start = frame();
    // A quit asked for by the script is a success, unlike one by the game. The frames command
    // after it never runs, so the counter stands still.
    EXPECT_EQ(Play("quit\nframes 10\n"), ScriptDriver::kOk);
    EXPECT_EQ(frame(), start);
    EXPECT_TRUE(world_.engine().quitRequested());
}

TEST_F(DriverFixture, DumpListsEveryObjectInTreeOrderWithRoundedNumbers) {
    // A third has no short decimal form; the dump is expected to give it with four decimals,
    // 0.3333.
    shown_->transform()->SetLocalScale({1.0f / 3.0f, 1, 1});
    shown_->GetComponent<Image>()->color = {1, 0.5f, 0, 0.25f};
    ASSERT_EQ(Play("dump d/a.json\n"), ScriptDriver::kOk);
    std::ifstream in(out_ + "/d/a.json");
    std::stringstream text;
    text << in.rdbuf();
    const std::string dump = text.str();
    ASSERT_FALSE(dump.empty());
    // The second dump is taken after the script has ended; equal text shows that writing the first
    // changed nothing in the scene.
    EXPECT_EQ(dump, DumpScenes()) << "a dump is a pure read";
    const char* inOrder[] = {"\"path\":\"Main Camera\"", "\"path\":\"Canvas\"", "\"path\":\"Canvas/Panel\"",
                             "\"path\":\"Canvas/Panel/Btn\"", "\"path\":\"Canvas/Panel/Label\"", "\"path\":\"Ball\""};
    size_t at = 0;
    for (const char* p : inOrder) {
        // Each search starts where the last match was found, so a path listed too early is missed
        // and the test fails. The closing quote in the pattern keeps "Canvas" from matching
        // "Canvas/Panel".
        size_t next = dump.find(p, at);
        ASSERT_NE(next, std::string::npos) << p;
        at = next;
    }
    EXPECT_NE(dump.find("\"localScale\":[0.3333,1.0,1.0]"), std::string::npos);
    // The two literals join to FF800040: 0.5 of 255 is 127.5, rounded to 128 or 80 in hex, and the
    // alpha 0.25 gives 63.75, rounded to 64 or 40.
    EXPECT_NE(dump.find("\"color\":\"FF8000" "40\""), std::string::npos);
    EXPECT_NE(dump.find("\"text\":\"Total: 12\""), std::string::npos);
    EXPECT_NE(dump.find("\"interactable\":true"), std::string::npos);
    EXPECT_NE(dump.find("\"components\":[\"RectTransform\",\"Image\",\"Button\"]"), std::string::npos);
    EXPECT_NE(dump.find("{\"scene\": \"Salon\""), std::string::npos);
}

TEST(SceneDumpColor, RoundsAndClampsChannels) {
    EXPECT_EQ(ColorHex(1, 0, 0.5f, 1), "FF0080FF");
    // Values outside 0 to 1 are clamped, 2 to FF and -1 to 00. 0.999 of 255 is 254.7, which rounds
    // up to FF where cutting off would give FE.
    EXPECT_EQ(ColorHex(2, -1, 0.999f, 0), "FF00FF00");
}

}  // namespace
}  // namespace ws
