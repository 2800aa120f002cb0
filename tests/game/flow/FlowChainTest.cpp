/*
 * Walks the game from screen to screen by tapping real buttons, and checks which scene becomes
 * active and what is carried along. The player's choice and the scene to load next travel in
 * GameManager, while the dressed character travels in the "CharParent" object that survives scene
 * changes. The flow runs from splash through menu, selection and loading to the salon, then to the
 * verdict and the final screen. Much of the checking is about that carrier being dropped on every
 * way out.
 */
#include <gtest/gtest.h>

#include "FlowWorld.h"
#include "game/flow/HomeClick.h"
#include "game/flow/Keys.h"
#include "game/flow/TutorialObj.h"
#include "game/screens/FinalObj.h"
#include "game/screens/VictoryObj.h"
#include "platform/ui/Button.h"

using namespace ws;

namespace {

// Each test gets its own FlowWorld, which also resets GameManager. Cases looped inside one test
// share that world, so they set what they depend on themselves.
class Flow : public ::testing::Test {
protected:
    void SetUp() override { flow.RegisterFlowScenes(); }
    test::FlowWorld flow;
};

TEST_F(Flow, SplashOpensTheMenuAtOnceAndThePlayButtonTheSelection) {
    flow.Load(kSplashScene);
    EXPECT_EQ(flow.Active(), kSplashScene);
    // Load has already run one frame with the splash still showing; two more are enough to reach
    // the menu without a tap.
    flow.world.Frames(2);
    EXPECT_EQ(flow.Active(), "1.Mainmenu");
    ASSERT_TRUE(flow.Tap("MainObj.PlayClick"));
    flow.world.Frames(1);
    EXPECT_EQ(flow.Active(), "2.CharacterSelection");
}

TEST_F(Flow, APickChoosesTheTutorialUntilItHasBeenEnteredOnce) {
    struct Case {
        int firs;
        int pick;
        int steps;  // carousel steps to the pick's set
        const char* target;
    } cases[] = {{0, 2, 1, "3.TutorialWorkingScene"}, {1, 0, 0, "3.WorkingScene"}, {0, 3, 2, "3.TutorialWorkingScene"}};
    for (const Case& c : cases) {
        // Set before the selection loads: 0 sends the pick to the tutorial, anything already
        // stored as 1 sends it straight to the salon.
        keys::Firs.Set(c.firs);
        flow.Load("2.CharacterSelection");
        flow.world.Seconds(0.7f);
        for (int s = 0; s < c.steps; ++s) {
            ASSERT_TRUE(flow.Tap("SelectionObj.RightBtn"));
            // Each carousel step has to end before the next tap, or the button aimed at may still
            // be moving.
            flow.world.Seconds(0.7f);
        }
        // All characters share one operation name, so the pick is passed as the argument that
        // tells their buttons apart.
        ASSERT_TRUE(flow.Tap("SelectionObj.CharClick", c.pick)) << c.pick;
        flow.world.Frames(1);
        // The pick opens the loading scene first; the real destination is only noted in SceneName.
        EXPECT_EQ(flow.Active(), "LoadingScene");
        EXPECT_EQ(GameManager::Instance().SelectedChar, c.pick);
        EXPECT_EQ(GameManager::Instance().SceneName, c.target);
    }
}

TEST_F(Flow, TheMiniGameIsReachedFromTheSelectionAndLeadsBack) {
    flow.Load("2.CharacterSelection");
    ASSERT_TRUE(flow.Tap("SelectionObj.MiniGameClick"));
    flow.world.Frames(1);
    EXPECT_EQ(flow.Active(), "MiniGame");
    ASSERT_TRUE(flow.Tap("GameController.GO_Click"));
    flow.world.Frames(1);
    EXPECT_EQ(flow.Active(), "2.CharacterSelection");
}

TEST_F(Flow, ARestartBeginsWithTheFoxAndNoTarget) {
    // Any value but the default 4 will do, so that the reset has something to undo.
    GameManager::Instance().SelectedChar = 9;
    GameManager::ResetForTests();
    EXPECT_EQ(GameManager::Instance().SelectedChar, 4);
    EXPECT_TRUE(GameManager::Instance().SceneName.empty());
}

// The verdict frames the carried character; its home button drops the carrier with it.
TEST_F(Flow, VerdictPlacesTheCarrierAndHomeDestroysItWithTheCharacter) {
    flow.Load("3.WorkingScene");
    // Held as a Ref so that the test can see the character destroyed along with its carrier.
    Ref<GameObject> fox = GameObject::Find("Fox");
    flow.FinishSalon();
    flow.world.Frames(1);
    GameObject* holder = GameObject::Find("CharParent");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->transform()->localPosition(), Vec3(-40, 0, 0));
    ASSERT_TRUE(fox);

    ASSERT_TRUE(flow.Tap("HomeClick.HomeBtn"));
    flow.world.Frames(1);
    EXPECT_EQ(flow.Active(), "1.Mainmenu");
    EXPECT_EQ(GameObject::Find("CharParent"), nullptr);
    EXPECT_FALSE(fox);
}

TEST_F(Flow, FinalTakesTheCharacterOutOfTheCarrier) {
    flow.Load("3.WorkingScene");
    Ref<GameObject> fox = GameObject::Find("Fox");
    flow.FinishSalon();
    flow.world.Seconds(5.5f);  // the go button comes in after the marks
    ASSERT_TRUE(flow.Tap("VictoryObj.GoBtn_Click"));
    flow.world.Frames(1);
    EXPECT_EQ(flow.Active(), "5.FinalScene");
    FinalObj* final = FinalObj::instance.get();
    ASSERT_NE(final, nullptr);
    // The final screen must take over the very same object, with all it wears, and not a new one.
    ASSERT_EQ(final->charPaa.get(), fox.get());
    EXPECT_EQ(fox->transform()->parent(), final->CharObj);
    EXPECT_EQ(fox->transform()->localPosition(), Vec3(0, -97.5f, 0));
    EXPECT_EQ(fox->transform()->localScale(), Vec3(42.768883f, 42.768883f, 42.768883f));
    GameObject* holder = GameObject::Find("CharParent");
    ASSERT_NE(holder, nullptr);
    // The carrier stays behind, empty, so leaving this screen has two separate objects to drop.
    EXPECT_EQ(holder->transform()->childCount(), 0);
}

// Every way out of the final screen drops both the empty carrier and the character.
TEST_F(Flow, LeavingTheFinalScreenDropsCarrierAndCharacter) {
    struct Case {
        const char* operation;
        const char* next;
    } cases[] = {{"FinalObj.GoClick", "2.CharacterSelection"},
                 {"FinalObj.ReplayClick", "3.WorkingScene"},
                 {"HomeClick.HomeBtn", "1.Mainmenu"}};
    for (const Case& c : cases) {
        // Differs from the default 4, so the check at the end of the loop proves that the choice
        // survives leaving.
        GameManager::Instance().SelectedChar = 8;
        flow.Load("3.WorkingScene");
        Ref<GameObject> fox = GameObject::Find("Fox");
        flow.FinishSalon();
        // Goes to the final scene directly, without waiting for the verdict's go button.
        flow.Load("5.FinalScene");
        flow.world.Frames(1);
        // Go and Replay sit on the congratulation panel.
        if (std::string(c.operation).starts_with("FinalObj.")) {
            ASSERT_TRUE(flow.Tap("FinalObj.CongClick"));
            flow.world.Seconds(0.5f);
        }
        ASSERT_TRUE(flow.Tap(c.operation)) << c.operation;
        flow.world.Frames(1);
        EXPECT_EQ(flow.Active(), c.next) << c.operation;
        EXPECT_FALSE(fox) << c.operation;
        // The replayed salon builds its own carrier; the old one is gone in every case.
        int holders = 0;
        // Counts carriers outside the active scene only. After a replay the new salon owns a
        // "CharParent" of its own, which must not be taken for a leftover.
        for (Scene* s : Scene::LoadedScenes())
            for (GameObject* r : s->roots()) holders += r->name() == "CharParent" && r->scene() != SceneManager::GetActiveScene();
        EXPECT_EQ(holders, 0) << c.operation;
        EXPECT_EQ(GameManager::Instance().SelectedChar, 8);
    }
}

TEST_F(Flow, LeavingTheVerdictForTheSelectionAlsoDropsTheCarrier) {
    flow.Load("3.WorkingScene");
    flow.FinishSalon();
    ASSERT_TRUE(flow.Tap("HomeClick.CharClickBtn"));
    flow.world.Frames(1);
    EXPECT_EQ(flow.Active(), "2.CharacterSelection");
    EXPECT_EQ(GameObject::Find("CharParent"), nullptr);
    EXPECT_EQ(GameObject::Find("Fox"), nullptr);
}

// A tutorial scene with just the pieces TutorialObj drives.
struct TutorialPieces {
    // The scene builder fills these in, so they are empty until the fixture scene has been loaded.
    Ref<GameObject> indi, indi2;
    Ref<Button> dryer;
    Ref<Transform> tuiTax, weldone;
    Ref<TutorialObj> tutorial;
};

TEST_F(Flow, TutorialStoresFirsAtOnceAndOpensTheSalonAfterItsPraise) {
    TutorialPieces p;
    flow.engine().RegisterScene("TutorialFixture", [&p] {
        GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
        auto* t = root->AddComponent<TutorialObj>();
        t->Indi = GameObject::Create("Indi", root->transform());
        t->Indi2 = GameObject::Create("Indi2", root->transform());
        // Starts hidden, so that the tap's switch from the first pointer to the second can be
        // seen.
        t->Indi2->SetActive(false);
        t->Dryer = GameObject::CreateWith<RectTransform>("Dryer", root->transform())->AddComponent<Button>();
        t->Dryer->Bind("TutorialObj.ToolClick", [t] { t->ToolClick(); });
        t->TuiTax = GameObject::Create("TuiTax", root->transform())->transform();
        t->WeldoneTex = GameObject::Create("WeldoneTex", root->transform())->transform();
        t->WeldoneTex->SetLocalScale({0, 0, 0});
        p = {t->Indi, t->Indi2, t->Dryer, t->TuiTax, t->WeldoneTex, t};
    });
    EXPECT_EQ(keys::Firs.Get(), 0);
    flow.Load("TutorialFixture");
    flow.world.Frames(1);
    // Stored on entering, before any tap, so a child who leaves halfway is not sent through the
    // tutorial again.
    EXPECT_EQ(keys::Firs.Get(), 1);

    p.dryer->Click();
    // Turned off by the first tap, so a second one cannot start the sequence again.
    EXPECT_FALSE(p.dryer->interactable());
    EXPECT_FALSE(p.indi->activeSelf());
    EXPECT_TRUE(p.indi2->activeSelf());
    flow.world.Seconds(0.3f);
    EXPECT_EQ(p.tuiTax->localScale(), Vec3(0, 0, 0));
    // Time since the tap adds up: at 4.2 seconds the praise is still hidden, at 4.5 it has full
    // size, at 6.4 the tutorial is still open, and by 6.6 the salon's load has begun.
    flow.world.Seconds(3.9f);
    EXPECT_EQ(p.weldone->localScale(), Vec3(0, 0, 0));
    flow.world.Seconds(0.3f);
    EXPECT_EQ(p.weldone->localScale(), Vec3(1, 1, 1));
    flow.world.Seconds(1.9f);
    EXPECT_EQ(flow.Active(), "TutorialFixture");
    flow.world.Seconds(0.2f);
    flow.world.Frames(5);  // the background load takes a few frames
    EXPECT_EQ(flow.Active(), "3.WorkingScene");
}

}  // namespace
