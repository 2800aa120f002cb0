/*
 * Plays the menu scene through injected touches and back presses, then checks which panels show,
 * what was stored and which addresses were opened. Preferences live in the test world rather than
 * in the scene, so calling Start again acts as a later run of the game. Links wait behind
 * ParentalGate, which PassGate satisfies by holding a finger down, and a recorder takes the place
 * of the browser. The last test leaves the fixture aside and times the idle triggers on a bare
 * animator.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/services/Settings.h"
#include "platform/services/UrlOpener.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameScenes.h"
#include "support/TestWorld.h"
#include "ui/MainMenuButtons_ZPK.h"
#include "ui/MainObj.h"
#include "ui/ParentalGate.h"
#include "ui/PopupHandler_ZPK.h"
#include "ui/PrivacyPanel_ZPK.h"

using namespace ws;

namespace {

// The real menu on the virtual clock, with touches, tweens, and a recorder for the browser.
struct Menu : ::testing::Test {
    Menu() {
        // The screen has half the canvas's units each way, which is why touch positions are
        // multiplied by 0.5.
        Screen::Set(540, 960, 0, 0, 540, 960);
        engine().AddSystem(&input);
        engine().AddSystem(&events);
        engine().AddSystem(&tweens);
        engine().RegisterScene("1.Mainmenu", BuildMainMenuScene);
        // Needs no content: the tests only go there from the menu and read the active scene's
        // name.
        engine().RegisterScene("2.CharacterSelection", [] { GameObject::Create("SelectionStandIn"); });
        UrlOpener::SetCurrent(&browser);
        // The volume is static and one test mutes it, so it is set on the way in and on the way
        // out.
        AudioListener::SetVolume(1);
        // The sound switch tells its two pictures apart: the real art, not missing stand-ins.
        oldRoot = TextureCache::Root();
        TextureCache::SetRoot(std::string(WS_BUILD_DIR) + "/assets");
    }
    ~Menu() override {
        engine().Shutdown();
        engine().RemoveSystem(&tweens);
        engine().RemoveSystem(&events);
        engine().RemoveSystem(&input);
        // The recorder is a member of this fixture, so the static pointer to it must go before it
        // is destroyed.
        UrlOpener::SetCurrent(nullptr);
        AudioListener::SetVolume(1);
        AudioClip::ClearCache();
        // Emptied before the old root returns, so that pictures loaded from this root are not
        // handed to later tests under the same names.
        TextureCache::Clear();
        TextureCache::SetRoot(oldRoot);
    }
    Engine& engine() { return world.engine(); }

    // One start of the menu scene.
    void Start() {
        // Loads the scene anew and gives it two frames to come up. Preferences and the static
        // volume survive the load; pointers into the previous menu must be fetched again.
        engine().LoadScene("1.Mainmenu");
        world.Frames(2);
    }
    static bool Shown(const char* name) {
        // An object that is not found counts as hidden, and so does one whose parent is inactive.
        GameObject* go = GameObject::Find(name);
        return go && go->activeInHierarchy();
    }
    static Button* FindButton(const std::string& operation) {
        std::vector<Button*> all;
        GameObject::FindObjectsOfType<Button>(all);
        // Several buttons may share an operation, such as the ClosePanel ones, so hidden ones are
        // skipped and the first visible match is returned, or null if there is none.
        for (Button* b : all)
            if (b->gameObject()->activeInHierarchy())
                for (const auto& l : b->boundListeners())
                    if (l.operation == operation) return b;
        return nullptr;
    }
    void TapAt(Vec2 canvas) {
        // Canvas units become pixels here: (540, 960) is pressed at (270, 480). Press and release
        // fall in separate frames so that both are seen.
        input.InjectPointerMove(canvas * 0.5f);
        input.InjectPointerDown(canvas * 0.5f);
        world.Frames(1);
        input.InjectPointerUp(canvas * 0.5f);
        world.Frames(1);
    }
    // A finger's tap on the visible button bound to `operation`.
    bool Tap(const std::string& operation) {
        Button* b = FindButton(operation);
        // Returns false rather than asserting, so the caller's ASSERT_TRUE names the operation
        // whose button was missing.
        if (!b) return false;
        TapAt(b->gameObject()->GetTransform<RectTransform>()->CanvasCenter());
        return true;
    }
    void Back() {
        input.InjectBackKey();
        world.Frames(1);
    }
    void PassGate() {
        // A fatal assertion in a helper leaves only the helper; the calling test runs on.
        ASSERT_NE(ParentalGate::Shown(), nullptr);
        Vec2 c = GameObject::Find("GateHold")->GetTransform<RectTransform>()->CanvasCenter() * 0.5f;
        input.InjectPointerMove(c);
        input.InjectPointerDown(c);
        // Time passes between press and release, a little beyond the required hold, so rounding to
        // frames cannot cut it short.
        world.Seconds(ParentalGate::kHoldSeconds + 0.1f);
        input.InjectPointerUp(c);
        world.Frames(2);
    }
    // A first start where a grown-up answers the notice and the consent.
    void StartAnswered() {
        Start();
        // Each Tap needs its button to be visible, so this also checks that both panels come up on
        // a first start.
        ASSERT_TRUE(Tap("PrivacyPanel_ZPK.AcceptOurPrivacyPolicy"));
        ASSERT_TRUE(Tap("MainObj.Accept_Click"));
    }
    // The default is a value the tests never store, so a missing key cannot pass for a 0 or a 1.
    int Pref(const char* key, int def = -99) { return world.prefs().GetInt(key, def); }

    // Declared first and destroyed last, as the engine inside it must outlive the systems
    // registered with it.
    test::TestWorld world;
    Input input;
    EventSystem events;
    TweenService tweens;
    RecordingUrlOpener browser;
    std::string oldRoot;
};

TEST_F(Menu, TheFirstBackPressEverOffersRateUsThenTheExitPanel) {
    StartAnswered();
    // The absent key is what marks the first back press; the press itself stores it.
    EXPECT_FALSE(world.prefs().HasKey("rateus"));
    Back();
    EXPECT_TRUE(Shown("MainPanel"));
    EXPECT_TRUE(Shown("RateUs"));
    EXPECT_FALSE(Shown("ExistPanel"));
    // Stored when the offer is shown, not when it is answered, so closing it still uses up the one
    // chance.
    EXPECT_EQ(Pref("rateus"), 1);
    world.Seconds(0.4f);
    EXPECT_NEAR(GameObject::Find("MainPanel")->transform()->localScale().x, 1.1f, 1e-4f);

    ASSERT_TRUE(Tap("MainMenuButtons_ZPK.ClosePanel"));
    EXPECT_FALSE(Shown("RateUs"));
    Back();
    EXPECT_TRUE(Shown("ExistPanel"));
    EXPECT_FALSE(Shown("RateUs"));
    ASSERT_TRUE(Tap("MainMenuButtons_ZPK.ClosePanel"));
    EXPECT_FALSE(Shown("ExistPanel"));

    // A later run: the exit panel at once.
    Start();
    // The stored key outlives the scene, so the offer is passed over after a reload too.
    Back();
    EXPECT_TRUE(Shown("ExistPanel"));
    EXPECT_FALSE(Shown("RateUs"));
    ASSERT_TRUE(Tap("MainMenuButtons_ZPK.ExitApplication"));
    // Quitting is only a request the engine records, so the test can read it and carry on.
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(Menu, TheBackKeyClosesAnOpenGrownUpsCheckFirst) {
    StartAnswered();
    ASSERT_TRUE(Tap("MainMenuButtons_ZPK.MoreGames"));
    ASSERT_NE(ParentalGate::Shown(), nullptr);
    Back();
    EXPECT_EQ(ParentalGate::Shown(), nullptr);
    // The check used up the back press: the menu neither made its offer nor stored the key for it.
    EXPECT_FALSE(Shown("RateUs"));
    EXPECT_FALSE(world.prefs().HasKey("rateus"));
    EXPECT_TRUE(browser.opened.empty());
}

TEST_F(Menu, ThePromptComesAtEveryThirdStartUntilThePlayerRates) {
    StartAnswered();
    std::vector<int> promptedAt;
    for (int start = 1; start <= 7; ++start) {
        // StartAnswered already made the first start, so the loop only loads from the second on.
        if (start > 1) Start();
        if (Shown("RateUsPopUp")) promptedAt.push_back(start);
        // The stored count runs one ahead of the component's: on the third start the component
        // holds 3 and the store already 4.
        EXPECT_EQ(Pref("ratePopupCount"), start + 1) << start;
        EXPECT_EQ(GameObject::Find("PopupHandler")->GetComponent<PopupHandler_ZPK>()->ratePopupCount, start);
    }
    EXPECT_EQ(promptedAt, (std::vector<int>{3, 6}));

    // Closing it another way does not stop it; rating does, for good.
    Start();
    // These are the eighth and ninth starts; nine is the next multiple of three, so the prompt is
    // due.
    Start();
    ASSERT_TRUE(Shown("RateUsPopUp"));
    ASSERT_TRUE(Tap("PopupHandler_ZPK.RateUs"));
    // The prompt goes at the tap, before the grown-ups' check is passed.
    EXPECT_FALSE(Shown("RateUsPopUp"));
    PassGate();
    EXPECT_EQ(Pref("AppRate"), 1);
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened[0], "http://127.0.0.1:8088/store/apps/details?id=com.whiskersalon.game");
    const int count = Pref("ratePopupCount");
    // Four starts in a row must include a multiple of three, so a prompt that was still alive
    // would show up.
    for (int i = 0; i < 4; ++i) {
        Start();
        EXPECT_FALSE(Shown("RateUsPopUp"));
    }
    // Once rated, the starts are no longer counted either.
    EXPECT_EQ(Pref("ratePopupCount"), count);
}

TEST_F(Menu, ADamagedCountStaysAtItsLargestInsteadOfWrapping) {
    // Adding one to INT_MAX overflows a signed int, which is undefined in C++, so the count has to
    // stop there.
    world.prefs().SetInt("ratePopupCount", INT_MAX);
    Start();
    EXPECT_EQ(Pref("ratePopupCount"), INT_MAX);
}

TEST_F(Menu, TheConsentPanelsAnswerOnlyThemselves) {
    Start();
    EXPECT_TRUE(Shown("GDPRPanel"));
    EXPECT_TRUE(Shown("PrivacyPolicy"));
    EXPECT_TRUE(Shown("MainPanel"));

    // The notice's own consent is stored at once, yet its panel stays until the next start.
    GameObject::Find("GDPRPanel")->GetComponent<PrivacyPanel_ZPK>()->AcceptOurPrivacyPolicy();
    // Called on the panel's own component, this stores `PrivacyPolicy` and leaves the panel up.
    // The visible button with the same operation, tapped in the next test, stores `privacy` and
    // hides it.
    EXPECT_EQ(Pref("PrivacyPolicy"), 1);
    EXPECT_TRUE(Shown("GDPRPanel"));
    // Three separate keys are involved; answering one panel must not write another's.
    EXPECT_FALSE(world.prefs().HasKey("Privacy_Lock"));
    EXPECT_FALSE(world.prefs().HasKey("privacy"));

    Start();
    EXPECT_FALSE(Shown("GDPRPanel"));
    EXPECT_TRUE(Shown("PrivacyPolicy"));
    ASSERT_TRUE(Tap("MainObj.Accept_Click"));
    EXPECT_EQ(Pref("Privacy_Lock"), 1);
    EXPECT_FALSE(Shown("PrivacyPolicy"));
    EXPECT_FALSE(Shown("MainPanel"));
    EXPECT_FALSE(world.prefs().HasKey("privacy"));
    Start();
    EXPECT_FALSE(Shown("PrivacyPolicy"));
    EXPECT_FALSE(Shown("MainPanel"));
    // The third start brings the rate-us prompt over the menu.
    ASSERT_TRUE(Shown("RateUsPopUp"));
    // The prompt has to be closed before the menu button beneath it is tapped.
    ASSERT_TRUE(Tap("CrossHandleObj.Cross22Btn_Click"));

    // The menu's privacy button opens its consent again; the notice's tick closes the notice.
    ASSERT_TRUE(Tap("MainObj.PrivacyClick"));
    EXPECT_TRUE(Shown("PrivacyPolicy"));
    EXPECT_TRUE(browser.opened.empty());
}

TEST_F(Menu, VisitingThePolicyNeedsAGrownUpAndThenAnswersTheConsentForGood) {
    Start();
    ASSERT_TRUE(Tap("PrivacyPanel_ZPK.AcceptOurPrivacyPolicy"));
    EXPECT_FALSE(Shown("GDPRPanel"));
    EXPECT_EQ(Pref("privacy"), 1);

    ASSERT_TRUE(Tap("MainObj.VisitSite_Click"));
    ASSERT_NE(ParentalGate::Shown(), nullptr);
    ASSERT_TRUE(Tap("ParentalGate.Close_Click"));
    EXPECT_TRUE(browser.opened.empty());
    // Turning the check away leaves the consent unanswered: no key, no address, and the panel
    // still up.
    EXPECT_FALSE(world.prefs().HasKey("Privacy_Lock"));
    EXPECT_TRUE(Shown("PrivacyPolicy"));

    ASSERT_TRUE(Tap("MainObj.VisitSite_Click"));
    PassGate();
    EXPECT_EQ(browser.opened, (std::vector<std::string>{"http://127.0.0.1:8088/privacy"}));
    // Passing the check does two things at once: it opens the page and stores the same key as the
    // accept button.
    EXPECT_EQ(Pref("Privacy_Lock"), 1);
    EXPECT_FALSE(Shown("PrivacyPolicy"));
    Start();
    EXPECT_FALSE(Shown("PrivacyPolicy"));
}

TEST_F(Menu, EveryLinkOpensItsAddressOnlyAfterTheCheck) {
    // Lives on this test's stack while a static pointer refers to it, so SetCurrent(nullptr) must
    // run before the test returns.
    Settings settings;
    std::string error;
    // The store address ends in `id=` and the application id is appended to it, which gives the
    // full address both rating cases expect.
    ASSERT_TRUE(settings.Parse(R"({"applicationId": "com.example.salon", "links": {
        "storeAppDetails": "https://store.example/store/apps/details?id=",
        "privacypolicy": "https://policy.example/p", "moreGames": "https://games.example/m"}})",
                               "test", "", &error))
        << error;
    Settings::SetCurrent(&settings);
    Start();
    // Fetched once and called directly, whether or not their buttons are visible. No later Start
    // replaces the scene in this test, so the pointers stay good.
    auto* buttons = GameObject::Find("MainMenuButtons")->GetComponent<MainMenuButtons_ZPK>();
    auto* notice = GameObject::Find("GDPRPanel")->GetComponent<PrivacyPanel_ZPK>();
    auto* prompt = GameObject::Find("PopupHandler")->GetComponent<PopupHandler_ZPK>();
    ASSERT_TRUE(Tap("PrivacyPanel_ZPK.AcceptOurPrivacyPolicy"));
    ASSERT_TRUE(Tap("MainObj.Accept_Click"));
    // One way to a link: a label for failure messages, the call that stands for the press, and the
    // one address it must open.
    struct Case {
        const char* what;
        std::function<void()> press;
        const char* url;
    };
    const Case cases[] = {
        {"more games", [&] { buttons->MoreGames(); }, "https://games.example/m"},
        {"rate link", [&] { buttons->RateUsLink(); }, "https://store.example/store/apps/details?id=com.example.salon"},
        {"policy link", [&] { buttons->PrivacyPolicyLink(); }, "https://policy.example/p"},
        {"notice's policy", [&] { notice->VisitWebsite(); }, "https://policy.example/p"},
        {"rate us", [&] { prompt->RateUs(); }, "https://store.example/store/apps/details?id=com.example.salon"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the list compared at the end holds this case's address and
        // nothing earlier.
        browser.opened.clear();
        c.press();
        world.Frames(1);
        world.Seconds(5);  // nobody holds: nothing opens, however long the check waits
        EXPECT_TRUE(browser.opened.empty()) << c.what;
        // The unanswered check is dismissed and the link pressed again, so that PassGate holds on
        // a fresh one.
        ParentalGate::CloseShown();
        world.Frames(1);
        c.press();
        world.Frames(1);
        PassGate();
        EXPECT_EQ(browser.opened, (std::vector<std::string>{c.url})) << c.what;
    }
    EXPECT_EQ(Pref("AppRate"), 1);
    Settings::SetCurrent(nullptr);
}

TEST_F(Menu, TheSoundSwitchShowsItsStateAndHoldsForTheRun) {
    StartAnswered();
    auto* menu = GameObject::Find("MainObj")->GetComponent<MainObj>();
    // Compares sprite pointers, which works only because the two pictures are loaded as different
    // sprites.
    EXPECT_EQ(menu->SoundBtn->sprite, menu->SOundOn);
    ASSERT_TRUE(Tap("MainObj.SoundControl"));
    EXPECT_EQ(menu->SoundBtn->sprite, menu->SoundOff);
    EXPECT_EQ(AudioListener::volume(), 0);

    // Leaving and returning builds a new MainObj, so its picture must follow a state kept outside
    // the scene.
    engine().LoadScene("2.CharacterSelection");
    world.Frames(2);
    Start();
    menu = GameObject::Find("MainObj")->GetComponent<MainObj>();
    EXPECT_EQ(menu->SoundBtn->sprite, menu->SoundOff);
    EXPECT_EQ(AudioListener::volume(), 0);
    ASSERT_TRUE(Tap("MainObj.SoundControl"));
    EXPECT_EQ(menu->SoundBtn->sprite, menu->SOundOn);
    EXPECT_EQ(AudioListener::volume(), 1);
}

TEST_F(Menu, PlayAndTheRatePopup) {
    StartAnswered();
    ASSERT_TRUE(Tap("MainObj.RAteBtnClick"));
    EXPECT_TRUE(Shown("MainPanel"));
    EXPECT_TRUE(Shown("RateUSPop"));
    ASSERT_TRUE(Tap("CrossHandleObj.CrossBtn_Click"));
    EXPECT_FALSE(Shown("RateUSPop"));
    EXPECT_FALSE(Shown("MainPanel"));
    ASSERT_TRUE(Tap("MainObj.PlayClick"));
    // Gives the scene change one more frame after the tap before the name is read.
    world.Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "2.CharacterSelection");
}

// The tiger's idle loop on a bare animator: a trigger every 2 to 5 s, names drawn from the list.
TEST(MenuIdle, TheTigerGetsATriggerEveryTwoToFiveSeconds) {
    test::TestWorld world;
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddTrigger("Wave").AddTrigger("Hop");
    // The only state has no transitions, so nothing consumes a trigger and it stays set until the
    // loop resets it.
    ctl->AddState("Idle", nullptr);
    Animator* tiger = nullptr;
    world.Open("Idle", [&] {
        GameObject* go = GameObject::Create("Tiger");
        tiger = go->AddComponent<Animator>();
        tiger->controller = ctl;
        auto* m = GameObject::Create("MainObj")->AddComponent<MainObj>();
        m->Tiger = tiger;
        m->AnimNames = {"Wave", "Hop"};
    });
    double last = 0;
    int waves = 0, hops = 0;
    // Ends at 40 triggers. At the slowest pace these take 200 s, so the limit of 400 s stops only
    // a loop that has stalled.
    for (int frame = 0; waves + hops < 40 && frame < 60 * 400; ++frame) {
        world.Frames(1);
        const bool wave = tiger->IsTriggerSet("Wave"), hop = tiger->IsTriggerSet("Hop");
        if (!wave && !hop) continue;
        // A single wait may set one name, not both.
        ASSERT_FALSE(wave && hop);
        const double now = Time::timeAsDouble();
        EXPECT_GE(now - last, 2.0 - 1e-3);
        // A trigger is noticed at the first frame after its wait, so one frame is added to the
        // five seconds.
        EXPECT_LE(now - last, 5.0 + 1.0 / 60 + 1e-3);
        last = now;
        waves += wave, hops += hop;
        // Cleared by hand; otherwise the next frame would count the same trigger again.
        tiger->ResetTrigger("Wave");
        tiger->ResetTrigger("Hop");
    }
    // An even draw gives about 20 of each in 40, so more than 5 leaves wide room for chance while
    // catching a name that is never drawn.
    EXPECT_GT(waves, 5);
    EXPECT_GT(hops, 5);
    world.engine().Shutdown();
}

}  // namespace
