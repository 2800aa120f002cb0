// The judges' verdict: flickering boards, final marks and reactions, the total and the go
// button in their time, and the progress every visit adds.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/flow/Keys.h"
#include "game/screens/VictoryObj.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Text.h"
#include "ui/ParentSettings.h"
#include "ScreensWorld.h"

using namespace ws;

namespace {

VictoryObj* Verdict() { return GameObject::FindObjectOfType<VictoryObj>(); }

TEST(Verdict, BoardsFlickerThenSettleAndTheJudgesReact) {
    std::set<int> flickers;
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        test::ScreensWorld w;
        Random::InitState(seed);
        w.flow->Load("3.WorkingScene");
        w.flow->FinishSalon();
        VictoryObj* v = Verdict();
        ASSERT_NE(v, nullptr);
        // Each flicker shows a new number 0.1 s after the last; the final marks land together.
        for (int i = 0; i < VictoryObj::kFlickers; ++i) {
            w.Seconds(0.1f);
            flickers.insert(std::stoi(v->RightBoard->text()));
            flickers.insert(std::stoi(v->LeftBoard->text()));
        }
        w.Seconds(0.1f);
        ASSERT_GE(v->c1, VictoryObj::kLowestMark);
        ASSERT_LE(v->c1, VictoryObj::kHighestMark);
        ASSERT_GE(v->c2, VictoryObj::kLowestMark);
        ASSERT_LE(v->c2, VictoryObj::kHighestMark);
        EXPECT_EQ(v->RightBoard->text(), std::to_string(v->c1));
        EXPECT_EQ(v->LeftBoard->text(), std::to_string(v->c2));
        for (auto [mark, judge] : {std::pair{v->c1, v->RightChar}, std::pair{v->c2, v->LeftChar}}) {
            const bool happy = mark > 5;  // 5 is sad, 6 happy
            EXPECT_EQ(judge->IsTriggerSet("Happy") || judge->IsInState("Happy"), happy) << mark;
            EXPECT_EQ(judge->IsTriggerSet("Sad") || judge->IsInState("Sad"), !happy) << mark;
        }
    }
    EXPECT_TRUE(flickers.count(0) && flickers.count(10)) << "the flicker spans 0 to 10";
}

TEST(Verdict, CalmModeHoldsTheBoardsStillUntilTheMarksLand) {
    test::ScreensWorld w;
    Prefs::SetInt(ParentSettings::kCalmKey, 1);
    ParentSettings::Load().Apply();
    w.flow->Load("3.WorkingScene");
    w.flow->FinishSalon();
    VictoryObj* v = Verdict();
    ASSERT_NE(v, nullptr);
    for (int i = 0; i + 1 < VictoryObj::kFlickers; ++i) {  // the last step lands the marks
        w.Seconds(0.1f);
        EXPECT_EQ(v->RightBoard->text(), VictoryObj::kCalmBoard) << "step " << i;
        EXPECT_EQ(v->LeftBoard->text(), VictoryObj::kCalmBoard) << "step " << i;
    }
    w.Seconds(0.2f);
    EXPECT_EQ(v->RightBoard->text(), std::to_string(v->c1));
    EXPECT_EQ(v->LeftBoard->text(), std::to_string(v->c2));
    ParentSettings{}.Apply();  // the next tests start uncalm
}

TEST(Verdict, TotalThenGoButtonComeInLast) {
    test::ScreensWorld w;
    w.flow->Load("3.WorkingScene");
    w.flow->FinishSalon();
    VictoryObj* v = Verdict();
    w.Seconds(3.9f);
    EXPECT_EQ(v->TotalObj->localScale().x, 0);
    w.Seconds(0.5f);  // 1 s after the marks, over 0.3 s
    EXPECT_FLOAT_EQ(v->TotalObj->localScale().x, 1);
    EXPECT_EQ(v->TotalMarks->text(), std::to_string(v->c1 + v->c2));
    EXPECT_EQ(v->GoBtn->localScale().x, 0);
    ASSERT_TRUE(w.Tap("VictoryObj.GoBtn_Click"));  // a tap on the hidden button does nothing
    w.Frames(1);
    EXPECT_EQ(w.flow->Active(), "4.VictoryScene");
    w.Seconds(1.0f);
    EXPECT_FLOAT_EQ(v->GoBtn->localScale().x, 1);
    ASSERT_TRUE(w.Tap("VictoryObj.GoBtn_Click"));
    w.Frames(1);
    EXPECT_EQ(w.flow->Active(), "5.FinalScene");
}

TEST(Verdict, EveryVisitAddsNewHairStylesProgress) {
    test::ScreensWorld w;
    for (int visit = 1; visit <= 2; ++visit) {
        w.flow->Load("3.WorkingScene");
        w.flow->FinishSalon();
        w.Frames(2);
        EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::kNewHairStyles), 10.0f * visit);
    }
}

// Quick taps on the go button land on the photo screen's camera, never past it.
TEST(Verdict, QuickTapsOnGoStayOnThePhotoScreen) {
    test::ScreensWorld w;
    w.flow->Load("3.WorkingScene");
    w.flow->FinishSalon();
    w.Seconds(5.5f);
    Button* go = test::FlowWorld::FindButton("VictoryObj.GoBtn_Click");
    const Vec2 at = go->gameObject()->GetTransform<RectTransform>()->CanvasCenter();
    for (int i = 0; i < 3; ++i) w.flow->TapCanvas(at);
    w.Seconds(0.5f);
    EXPECT_EQ(w.flow->Active(), "5.FinalScene");
    for (int i = 0; i < 3; ++i) w.flow->TapCanvas(at);
    w.Seconds(0.5f);
    EXPECT_EQ(w.flow->Active(), "5.FinalScene");
}

}  // namespace
