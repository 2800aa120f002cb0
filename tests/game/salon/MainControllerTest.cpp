// The controller on the real working scene: handlers, counters, pages, sounds, the finish.
#include <gtest/gtest.h>

#include "game/salon/ObjectShake.h"
#include "game/salon/SalonWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameScenes.h"

namespace ws::test {
namespace {

class Salon : public SalonWorld {
public:
    explicit Salon(int selected = 2) : SalonWorld(selected) {
        // The victory scene is registered before anything opens, so that GoBtn2_Click finds a
        // scene of that name to go to.
        world.engine().RegisterScene("4.VictoryScene", [] { GameObject::Create("VerdictStandIn"); });
        world.Open("3.WorkingScene", BuildWorkingScene);
        GameObject::Create("Achievements")->AddComponent<AchievementUpdater>();
        Frames(2);
    }
    MainController& c() { return controller(); }
};

TEST(MainController, StartShowsTheChosenCharacterAndItsHairGroup) {
    Salon s(2);
    EXPECT_TRUE(s.c().All_Char[2]->activeSelf());
    EXPECT_FALSE(s.c().All_Char[3]->activeSelf());
    ASSERT_TRUE(s.c().All_Hairs);
    EXPECT_EQ(s.c().All_Hairs->name(), "All_DogHairs");
    EXPECT_EQ(s.c().Val, 0);
    EXPECT_TRUE(s.c().StopBackBool);
    EXPECT_FALSE(s.c().StopNextBool);
    EXPECT_TRUE(s.c().hairbool);
    EXPECT_FALSE(Input::multiTouchEnabled());
}

// One row per tool button. The handler and the flag it arms are pointers to members, and the three
// bools say whether one click raises Tools_Count, SoundCount and the stored Bronze value from 0 to
// 1.
struct HandlerCase {
    const char* name;
    void (MainController::*handler)();
    bool MainController::*flag;
    bool countsTools;
    bool reacts;
    bool bronze;
};

class HandlerTest : public ::testing::TestWithParam<HandlerCase> {};

TEST_P(HandlerTest, ArmsExactlyOneToolAndCounts) {
    const HandlerCase& k = GetParam();
    Salon s;
    MainController& c = s.c();
    c.Blower_bool = true;  // something armed before
    (c.*k.handler)();
    EXPECT_TRUE(c.*k.flag) << k.name;
    // The flags add up as 0 or 1. A sum of 1 together with the row's own flag being set proves
    // that the dryer armed beforehand was let go; in the dryer's own row it stays armed.
    int armed = c.Shampo_Bool + c.Blower_bool + c.ScissorBool + c.TrimmBool + c.Comb_bool + c.Grower_bool + c.Curl1_bool +
                c.Curl2_bool + c.Braid_bool + c.Straight_bool + c.Color_Bool;
    EXPECT_EQ(armed, 1) << k.name;
    EXPECT_EQ(c.Tools_Count, k.countsTools ? 1 : 0) << k.name;
    EXPECT_EQ(c.SoundCount, k.reacts ? 1 : 0) << k.name;
    EXPECT_EQ(Prefs::GetInt("Bronze", 0), k.bronze ? 1 : 0) << k.name;
}

// The comb earns Bronze without counting in Tools_Count, and the straightener counts there but
// does not raise SoundCount.
INSTANTIATE_TEST_SUITE_P(Table, HandlerTest, ::testing::Values(
    HandlerCase{"shampoo", &MainController::Shampoo_Click, &MainController::Shampo_Bool, false, true, false},
    HandlerCase{"dryer", &MainController::Dryer_Click, &MainController::Blower_bool, false, true, false},
    HandlerCase{"scissors", &MainController::Scissor_Click, &MainController::ScissorBool, false, true, false},
    HandlerCase{"comb", &MainController::Comb_Click, &MainController::Comb_bool, false, true, true},
    HandlerCase{"grower", &MainController::Grower_Click, &MainController::Grower_bool, false, true, false},
    HandlerCase{"trimmer", &MainController::Trimmer_Click, &MainController::TrimmBool, false, true, false},
    HandlerCase{"braid", &MainController::Braid_Click, &MainController::Braid_bool, true, true, true},
    HandlerCase{"curl 1", &MainController::Curl1_Click, &MainController::Curl1_bool, true, true, true},
    HandlerCase{"curl 2", &MainController::Curl2_Click, &MainController::Curl2_bool, true, true, true},
    HandlerCase{"straightener", &MainController::Straightner_Click, &MainController::Straight_bool, true, false, true}));

TEST(MainController, FifthStyleToolPickAddsAllToolsAndBronzeStopsAtFive) {
    Salon s;
    MainController& c = s.c();
    // After these five picks Tools_Count is 4, since the comb is skipped, and Bronze is 5. The
    // Braid_Click that follows is the fifth style pick, although the braid was picked before: it
    // adds 10 to All Tools and sets the count back to 0.
    void (MainController::*picks[])() = {&MainController::Braid_Click, &MainController::Curl1_Click,
                                         &MainController::Comb_Click, &MainController::Curl2_Click,
                                         &MainController::Straightner_Click};
    for (auto pick : picks) (c.*pick)();  // four style picks and a comb
    EXPECT_EQ(Prefs::GetFloat("All Tools", 0), 0) << "the comb does not count";
    c.Braid_Click();
    EXPECT_EQ(Prefs::GetFloat("All Tools", 0), 10);
    EXPECT_EQ(c.Tools_Count, 0);
    EXPECT_EQ(Prefs::GetInt("Bronze", 0), 5);
    c.Comb_Click();
    EXPECT_EQ(Prefs::GetInt("Bronze", 0), 5) << "never beyond 5";
}

TEST(MainController, ColoursCountAndEveryThirdPickReacts) {
    Salon s;
    MainController& c = s.c();
    // SoundCount runs 1, 2, back to 0 on the third pick, then 1, 2. Five picks bring Hair Colors
    // to 10, and the last index, 4, stays selected.
    for (int i = 0; i < 5; ++i) c.Colors_Click(i);
    EXPECT_EQ(Prefs::GetFloat("Hair Colors", 0), 10);
    EXPECT_EQ(c.HairColor_Selected, 4);
    EXPECT_EQ(c.SoundCount, 2) << "reacted on the third pick, then two more";
}

// The comb's too: a lifted finger combs nothing (its contact rule is in ToolMendsTest).
TEST(MainController, ReleaseStopsEveryToolSound) {
    Salon s;
    MainController& c = s.c();
    std::vector<AudioSource*> tools = {c.TrimmerSound, c.SpraySound, c.ToolsSound, c.GrowerSound,
                                       c.DryerSound, c.ShowerSound, c.ShampooSound, c.ScissorSound};
    // The sources are started directly, not by arming tools, so the release has to stop each of
    // them whatever is armed.
    for (AudioSource* a : tools) a->Play();
    c.CombSound->Play();
    s.Down({0, 5});
    s.Frames(1);
    s.Up({0, 5});
    s.Frames(1);
    for (AudioSource* a : tools) EXPECT_FALSE(a->isPlaying()) << a->clip.get();
    EXPECT_FALSE(c.CombSound->isPlaying());
}

TEST(MainController, PressPlaysTheArmedToolsSound) {
    Salon s;
    MainController& c = s.c();
    c.Trimmer_Click();
    s.Down({0, 5});
    s.Frames(1);
    EXPECT_TRUE(c.TrimmerSound->isPlaying());
    EXPECT_FALSE(c.ScissorSound->isPlaying());
}

TEST(MainController, PagesSlideWithArrowsAndStopFlags) {
    Salon s;
    MainController& c = s.c();
    struct Want {
        float shower;
        bool next, back, stopNext, stopBack;
    };
    // One row per page, indexed by page number; the loop starts at page 1. The shower is at 681 on
    // page 0 and at 1200 from page 1 on, and each stop flag is the opposite of its arrow.
    const Want want[4] = {{681, true, false, false, true},
                          {1200, true, true, false, false},
                          {1200, true, true, false, false},
                          {1200, false, true, true, false}};
    for (int page = 1; page <= 3; ++page) {
        c.NextArrow();
        s.Seconds(0.3f);
        const Want& w = want[page];
        EXPECT_EQ(c.Val, page);
        EXPECT_NEAR(c.Shower->anchoredPosition().y, w.shower, 0.01f) << page;
        EXPECT_EQ(c.NextBtn->activeSelf(), w.next) << page;
        EXPECT_EQ(c.BackBtn->activeSelf(), w.back) << page;
        EXPECT_EQ(c.StopNextBool, w.stopNext) << page;
        EXPECT_EQ(c.StopBackBool, w.stopBack) << page;
        // Each page is 960 wide, so page 2 puts the container at -1920.
        EXPECT_NEAR(c.Container->anchoredPosition().x, -960.0f * page, 0.01f);
        EXPECT_TRUE(c.AllBtns_Cont[static_cast<size_t>(page)]->activeSelf());
        EXPECT_FALSE(c.AllBtns_Cont[static_cast<size_t>(page - 1)]->activeSelf());
    }
    EXPECT_NEAR(c.GoBtn->localScale().x, 1.0f, 1e-4f) << "the pulse waits 2 s";
    // With the 0.3 s already spent on page 3 this makes 2.5 s, past the 2 s wait.
    s.Seconds(2.2f);
    EXPECT_NEAR(c.GoBtn->localScale().x, 1.1f, 1e-4f);
    c.BackArrow();
    s.Seconds(0.3f);
    EXPECT_NEAR(c.GoBtn->localScale().x, 1.1f, 1e-4f) << "going back leaves it";
    // Two presses with no time between them: the second comes before the first slide has had a
    // frame to move, and both must count to get from page 2 to page 0.
    c.BackArrow();
    c.BackArrow();
    s.Seconds(0.3f);
    EXPECT_NEAR(c.Shower->anchoredPosition().y, 681, 0.01f);
    EXPECT_TRUE(c.StopBackBool);
}

TEST(MainController, SwipeTurnsOnePageAndIsSpentOnABlockedSide) {
    Salon s;
    MainController& c = s.c();
    s.Down({0, -5});  // on the table, between the buttons
    s.Frames(1);
    s.Move({0.3f, -5});  // past the drag threshold: the swipe starts here
    s.Frames(1);
    // A swipe to the right asks for the page before, and page 0 has none. The attempt still uses
    // up the swipe, so the move to -3 in the same touch turns nothing.
    s.Move({1, -5});  // right on page 0: blocked
    s.Frames(1);
    s.Move({-3, -5});
    s.Frames(1);
    EXPECT_EQ(c.Val, 0) << "the swipe was spent";
    s.Up({-3, -5});
    s.Frames(1);
    s.Down({0, -5});
    s.Frames(1);
    for (float x : {-1.0f, -2.0f, -3.0f, -4.0f}) {
        s.Move({x, -5});
        s.Frames(1);
    }
    EXPECT_EQ(c.Val, 1) << "one page per swipe";
}

TEST(MainController, DisarmPutsTheHairBackAtRest) {
    Salon s;
    MainController& c = s.c();
    auto* shake = c.All_Hairs->GetComponent<ObjectShake>();
    ASSERT_NE(shake, nullptr);
    c.Dryer_Click();
    s.Down({0, 6});
    s.Frames(3);
    EXPECT_TRUE(shake->enabled());
    // The finger is still down here, so the disarm alone has to stop the shake and restore the
    // hair's place and angle, without a release.
    c.Bool_False();
    EXPECT_FALSE(shake->enabled());
    EXPECT_EQ(c.All_Hairs->transform()->localPosition(), shake->ObjPos);
    // DeltaAngle compares around the circle, since a turn of -90 may be read back as 270.
    EXPECT_NEAR(DeltaAngle(c.All_Hairs->transform()->localEulerAngles().z, -90), 0, 1e-3f);
}

TEST(MainController, GoButtonsOpenTheDressUpAndCarryTheCharacter) {
    Salon s(2);
    MainController& c = s.c();
    c.GoBtn_Click();
    EXPECT_TRUE(c.Container2->activeSelf());
    EXPECT_FALSE(c.Container->gameObject()->activeSelf());
    EXPECT_TRUE(c.AdsC->activeSelf());
    GameObject* ch = c.All_Char[2];
    // The Ref tells whether the character outlived the scene change; ch is used again only after
    // that is asserted.
    Ref<GameObject> alive(ch);
    c.GoBtn2_Click();
    s.Frames(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "4.VictoryScene");
    ASSERT_TRUE(alive);
    EXPECT_EQ(ch->transform()->parent()->gameObject()->name(), "CharParent");
}

}  // namespace
}  // namespace ws::test
