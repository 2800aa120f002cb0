// The mini game played with real taps on its real scene: spots in either picture, misses beside
// them, hints, the result and the ways on.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "../flow/FlowWorld.h"
#include "game/screens/ChallengeControl.h"
#include "game/screens/GameController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Assets.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/MiniGameChallenges.h"

using namespace ws;

namespace {

// Loads the real scene for each test and plays it through canvas taps, so whatever lies over a
// spot takes the tap as it would in play. The helpers look the controller and the dealt challenge
// up afresh on each call, which keeps them valid after a retry or a reload has replaced the scene.
class MiniGame : public ::testing::Test {
protected:
    void SetUp() override {
        // The real pictures and sounds: the scene is laid out at the art's own sizes.
        oldRoot_ = Assets::Root();
        // Must come before the scene is loaded, since the layout takes its sizes from the art.
        // TearDown puts the old root back because it is shared by the whole process.
        Assets::SetRoot(WS_BUILD_DIR "/assets");
        flow.RegisterFlowScenes();
        flow.Load("MiniGame");
        flow.world.Seconds(0.5f);
        // A fatal failure in SetUp skips the test body, so the tests can use Game() and Dealt()
        // without checking them again.
        ASSERT_NE(Game(), nullptr);
        ASSERT_NE(Game()->Current(), nullptr);
    }

    void TearDown() override {
        Assets::SetRoot(oldRoot_);
    }

    static GameController* Game() { return GameObject::FindObjectOfType<GameController>(); }
    static ChallengeControl* Dealt() { return Game()->Current(); }
    // The same index means the same difference in both pictures: All_TargetBtns holds the first
    // picture's buttons and All_ChallBtms the second's.
    static Button* Spot(int i, bool second) {
        auto& row = second ? Dealt()->All_ChallBtms : Dealt()->All_TargetBtns;
        return row[static_cast<size_t>(i)];
    }
    // The mark is the spot button's first child. It counts as hidden at scale 0 and shown at scale
    // 1.
    static Transform* Mark(int i, bool second) { return Spot(i, second)->transform()->children().front(); }

    void TapSpot(int i, bool second = false) {
        flow.TapCanvas(Spot(i, second)->gameObject()->GetTransform<RectTransform>()->CanvasCenter());
    }
    // A point of the first picture that no spot of the dealt challenge covers.
    void Miss() {
        // The spot's parent is the picture itself, so its centre anchors the conversion from
        // picture to canvas coordinates below.
        auto* pic = Spot(0, false)->transform()->parent()->gameObject()->GetTransform<RectTransform>();
        const Vec2 c = pic->CanvasCenter();
        // Relies on the challenge data being in the same order as All_Challenges, and on one
        // challenge being active: DealtIndex() returns -1 otherwise, which is no valid index.
        const auto& data = minigame::Challenges()[static_cast<size_t>(DealtIndex())];
        // Tries a grid of points 40 units apart and taps the first free one, so repeated misses in
        // one challenge hit the same place.
        for (float y = 40; y < minigame::kPictureSize.y; y += 40)
            for (float x = 40; x < minigame::kPictureSize.x; x += 40) {
                bool free = true;
                for (const auto& d : data.spots) {
                    const auto r = minigame::TouchRect(d);
                    // The margin of 10 keeps the tap clear of a spot's edge as well as its inside.
                    if (x >= r.min.x - 10 && x <= r.max.x + 10 && y >= r.min.y - 10 && y <= r.max.y + 10) free = false;
                }
                if (!free) continue;
                // Spot data counts from the picture's top left with y going down, while the canvas
                // has y going up from the centre. In a picture 400 wide, x = 40 becomes c.x - 160.
                flow.TapCanvas({c.x - minigame::kPictureSize.x / 2 + x, c.y + minigame::kPictureSize.y / 2 - y});
                return;
            }
        FAIL() << "no free point in the picture";
    }
    // The dealt challenge is the first active one in the list; -1 means none is active.
    static int DealtIndex() {
        const auto& all = Game()->All_Challenges;
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i]->activeSelf()) return static_cast<int>(i);
        return -1;
    }
    float HeartFill() { return Game()->Heart->fillAmount; }
    // A key that was never written reads as 0, the same as no progress.
    float Stored(const char* key) { return flow.world.prefs().GetFloat(key, 0); }

    static bool Sounding(GameObject* part) { return part->GetComponent<AudioSource>()->isPlaying(); }

    std::string oldRoot_;
    test::FlowWorld flow;
};

TEST_F(MiniGame, ARoundStartsWithFullLivesOneChallengeAndNothingFound) {
    GameController* g = Game();
    EXPECT_FLOAT_EQ(g->val, 1);
    EXPECT_FLOAT_EQ(HeartFill(), 1);
    int active = 0;
    for (GameObject* c : g->All_Challenges) active += c->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 1);
    EXPECT_EQ(g->All_Challenges.size(), minigame::Challenges().size());
    // Covers the marks of both pictures at once, as All_Imgs holds them together.
    for (Transform* m : g->All_Imgs) EXPECT_EQ(m->localScale().x, 0);
    EXPECT_EQ(Dealt()->FinalCount, 0);
    EXPECT_EQ(Dealt()->BarText->text(), "0 / 6");
    EXPECT_FALSE(g->CongPanel->activeSelf());
    EXPECT_FALSE(g->HintPanel->activeSelf());
    ASSERT_NE(g->Bg->sprite, nullptr);
    EXPECT_NE(std::find(g->Bg_Sp.begin(), g->Bg_Sp.end(), g->Bg->sprite), g->Bg_Sp.end());
}

TEST_F(MiniGame, MissesCostAThirdOfTheHeartAndTheThirdLoses) {
    struct Step {
        // Each miss takes 0.3339: 1 becomes 0.6661, then 0.3322, then -0.0017. The value may drop
        // below zero, but the heart's fill stops at 0, hence the separate column.
        float val, fill;
        bool lost;
    } steps[] = {{0.6661f, 0.6661f, false}, {0.3322f, 0.3322f, false}, {-0.0017f, 0, true}};
    GameController* g = Game();
    for (const Step& s : steps) {
        Miss();
        flow.world.Seconds(0.2f);
        EXPECT_NEAR(g->val, s.val, 1e-4);
        EXPECT_NEAR(HeartFill(), s.fill, 1e-4);
        EXPECT_EQ(g->CongPanel->activeSelf(), s.lost);
    }
    // The panel is already active after the third miss; this wait lets it grow to its full scale
    // of 1.
    flow.world.Seconds(0.3f);
    EXPECT_EQ(g->PopText->text(), "Well Try !");
    EXPECT_TRUE(g->FailText->activeSelf());
    EXPECT_FALSE(g->Cong->activeSelf());
    EXPECT_FLOAT_EQ(g->CongPanel->transform()->localScale().x, 1);
    for (Button* b : g->AllBtns) EXPECT_FALSE(b->interactable()) << b->gameObject()->name();
    EXPECT_EQ(Stored("Game Win"), 0);  // losing adds nothing
    EXPECT_TRUE(Sounding(g->FailText));
    EXPECT_FALSE(Sounding(g->Cong));

    // Nothing under the result answers any more: a tap on a spot neither counts nor costs.
    TapSpot(2);
    EXPECT_EQ(Dealt()->FinalCount, 0);
    EXPECT_NEAR(g->val, -0.0017f, 1e-4);
}

TEST_F(MiniGame, ASpotCountsOnceInEitherPicture) {
    GameController* g = Game();
    struct Tap {
        int spot;
        bool second;
        // The expected total after the tap. Spots 0 and 3 are tapped five times between them, yet
        // the count ends at 2, because finding a spot in one picture disables its twin in the
        // other.
        int count;
    } taps[] = {{0, false, 1}, {0, true, 1}, {0, false, 1}, {3, true, 2}, {3, false, 2}};
    for (const Tap& t : taps) {
        TapSpot(t.spot, t.second);
        flow.world.Seconds(0.3f);
        EXPECT_EQ(Dealt()->FinalCount, t.count) << t.spot << (t.second ? " second" : " first");
        EXPECT_FALSE(Spot(t.spot, false)->interactable());
        EXPECT_FALSE(Spot(t.spot, true)->interactable());
        EXPECT_FLOAT_EQ(Mark(t.spot, false)->localScale().x, 1);
        EXPECT_FLOAT_EQ(Mark(t.spot, true)->localScale().x, 1);
    }
    EXPECT_EQ(Dealt()->BarText->text(), "2 / 6");
    EXPECT_FLOAT_EQ(g->val, 1);  // a found spot tapped again is no miss
    EXPECT_FLOAT_EQ(Mark(1, false)->localScale().x, 0);
}

TEST_F(MiniGame, TheSixthSpotFillsTheBarAndTheResultFollows) {
    GameController* g = Game();
    // Alternates the pictures, with spots 1 and 3 tapped in the second, so the count has to add up
    // across both.
    for (int i = 0; i < 5; ++i) TapSpot(i, i % 2 == 1);
    flow.world.Seconds(0.3f);
    // The bar is filled to 0.83 after five spots, not to 5/6 (0.8333), which would fall outside
    // this tolerance. The sixth spot brings it to exactly 1.
    EXPECT_NEAR(Dealt()->fillImage->fillAmount, 0.83f, 1e-4);
    EXPECT_EQ(Dealt()->BarText->text(), "5 / 6");
    TapSpot(5);
    flow.world.Seconds(0.25f);
    EXPECT_FLOAT_EQ(Dealt()->fillImage->fillAmount, 1);
    EXPECT_EQ(Dealt()->BarText->text(), "6 / 6");
    // About 0.65 s after the last spot the result is still held back, and so is its prize; both
    // must be there half a second later.
    flow.world.Seconds(0.4f);
    EXPECT_FALSE(g->CongPanel->activeSelf());
    EXPECT_EQ(Stored("Game Win"), 0);
    flow.world.Seconds(0.5f);
    EXPECT_TRUE(g->CongPanel->activeSelf());
    // A win settles at scale 1.1, whereas the losing panel stops at 1.
    EXPECT_FLOAT_EQ(g->CongPanel->transform()->localScale().x, 1.1f);
    EXPECT_EQ(g->PopText->text(), "Congratulations !");
    EXPECT_TRUE(g->Cong->activeSelf());
    EXPECT_FALSE(g->FailText->activeSelf());
    EXPECT_EQ(Stored("Game Win"), 10);
    EXPECT_TRUE(Sounding(g->Cong));
    EXPECT_FALSE(Sounding(g->FailText));
}

TEST_F(MiniGame, AWinAfterTwoMissesStillCountsAndLateMissesCannotSpoilIt) {
    GameController* g = Game();
    // Two misses leave 0.3322, so a third that still counted would bring the value below zero and
    // turn the win into a loss.
    Miss();
    Miss();
    for (int i = 0; i < 6; ++i) TapSpot(i);
    // Taps in the moment before the result shows.
    Miss();
    Miss();
    flow.world.Seconds(1.2f);
    EXPECT_NEAR(g->val, 0.3322f, 1e-4);
    EXPECT_EQ(g->PopText->text(), "Congratulations !");
    EXPECT_FALSE(g->FailText->activeSelf());
    EXPECT_EQ(Stored("Game Win"), 10);
    // The result's veil takes every tap now.
    Miss();
    EXPECT_NEAR(g->val, 0.3322f, 1e-4);
}

TEST_F(MiniGame, AHintShowsOnlyTheUnfoundMarksForAMomentAndBlocksTaps) {
    GameController* g = Game();
    TapSpot(2);
    flow.world.Seconds(0.3f);
    ASSERT_TRUE(flow.Tap("GameController.HintBtn_Click"));
    flow.world.Seconds(0.2f);
    EXPECT_TRUE(g->HintPanel->activeSelf());
    EXPECT_TRUE(g->AdObj->activeSelf());
    for (int i = 0; i < 6; ++i)
        for (bool second : {false, true}) EXPECT_FLOAT_EQ(Mark(i, second)->localScale().x, 1) << i;
    // The two marks already found are not the hint's to hide.
    EXPECT_EQ(g->SelectedImg.size(), g->All_Imgs.size() - 2);

    // Taps while it shows reach nothing: no spot, no miss, no second hint.
    TapSpot(4);
    Miss();
    // Tap returning true does not mean the handler ran: the hint panel takes this tap, and the
    // checks that follow are what prove it had no effect.
    EXPECT_TRUE(flow.Tap("GameController.HintBtn_Click"));
    EXPECT_EQ(Dealt()->FinalCount, 1);
    EXPECT_FLOAT_EQ(g->val, 1);

    flow.world.Seconds(1.5f);
    EXPECT_FALSE(g->HintPanel->activeSelf());
    EXPECT_FALSE(g->AdObj->activeSelf());
    for (int i = 0; i < 6; ++i)
        for (bool second : {false, true}) EXPECT_FLOAT_EQ(Mark(i, second)->localScale().x, i == 2 ? 1 : 0) << i;

    // Hints are unlimited, and play goes on after one.
    ASSERT_TRUE(flow.Tap("GameController.HintBtn_Click"));
    EXPECT_TRUE(g->AdObj->activeSelf());
    flow.world.Seconds(1.7f);
    // The same spot that was blocked during the hint now counts, which shows the earlier tap left
    // it unfound.
    TapSpot(4);
    EXPECT_EQ(Dealt()->FinalCount, 2);
}

TEST_F(MiniGame, RetryDealsAFreshRoundAndEveryChallengeComesUp) {
    // Leaves found spots and a lost part of the heart behind, so the fresh round has something to
    // reset.
    for (int i = 0; i < 3; ++i) TapSpot(i);
    Miss();
    std::set<int> dealt{DealtIndex()};
    // A deal may repeat a challenge and the set ignores repeats, so up to 30 retries are allowed;
    // the loop ends as soon as each one has come up.
    for (int round = 0; round < 30 && dealt.size() < minigame::Challenges().size(); ++round) {
        Game()->Retry_Click();
        flow.world.Seconds(0.5f);
        // Checked fatally before Game() is used again, since another scene would have no
        // controller to read from.
        ASSERT_EQ(flow.Active(), "MiniGame");
        EXPECT_FLOAT_EQ(Game()->val, 1);
        EXPECT_FLOAT_EQ(HeartFill(), 1);
        EXPECT_EQ(Dealt()->FinalCount, 0);
        EXPECT_FLOAT_EQ(Dealt()->fillImage->fillAmount, 0);
        EXPECT_EQ(Dealt()->BarText->text(), "0 / 6");
        for (Transform* m : Game()->All_Imgs) EXPECT_EQ(m->localScale().x, 0);
        dealt.insert(DealtIndex());
    }
    EXPECT_EQ(dealt.size(), minigame::Challenges().size());
}

TEST_F(MiniGame, TheResultAndTheBackButtonLeadOn) {
    struct Case {
        bool win;
        const char* button;
        const char* scene;
    } cases[] = {{true, "RetryBtn", "MiniGame"}, {false, "GoBtn", "2.CharacterSelection"}, {true, "GoBtn", "2.CharacterSelection"}};
    for (const Case& c : cases) {
        flow.Load("MiniGame");
        flow.world.Seconds(0.5f);
        // The win flag sits in both loop conditions, so just one loop runs: six spots to win or
        // three misses to lose.
        for (int i = 0; i < 6 && c.win; ++i) TapSpot(i);
        for (int i = 0; i < 3 && !c.win; ++i) Miss();
        // Long enough for the slower of the two results, the win, which holds its panel back for a
        // moment.
        flow.world.Seconds(1.2f);
        GameObject* b = GameObject::Find(c.button);
        ASSERT_TRUE(b && b->activeInHierarchy()) << c.button;
        flow.TapCanvas(b->GetTransform<RectTransform>()->CanvasCenter());
        // Looked for before the next frame runs, because the scene change is complete after it.
        EXPECT_NE(GameObject::Find("Adscal"), nullptr) << "leaving calls for an interstitial";
        flow.world.Frames(1);
        EXPECT_EQ(flow.Active(), c.scene) << c.button << (c.win ? " after a win" : " after a loss");
    }
    flow.Load("MiniGame");
    flow.world.Seconds(0.5f);
    ASSERT_TRUE(flow.Tap("GameController.GO_Click"));  // the back button during play
    flow.world.Frames(1);
    EXPECT_EQ(flow.Active(), "2.CharacterSelection");
}

}  // namespace
