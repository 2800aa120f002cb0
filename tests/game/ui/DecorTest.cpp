/*
 * Exercises small decorative components on a virtual clock: blinking eyes, popping panels,
 * breathing buttons, hints that go away, bubbles and celebration bursts. A test builds its objects
 * inside the callback given to Open, then steps frames or seconds and reads the state they
 * reached. Input and tweens are registered with the engine before a scene opens and leave it again
 * after shutdown. Tests that change static state, such as the multi-touch flag or the controller
 * instance, put it back at their end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/flow/GameManager.h"
#include "platform/audio/AudioClip.h"
#include "game/salon/MainController.h"
#include "platform/input/Input.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/FlowPieces.h"
#include "support/TestWorld.h"
#include "ui/BtnAnim.h"
#include "ui/BtnEye.h"
#include "ui/Bubb_False.h"
#include "ui/CrossHandleObj.h"
#include "ui/EyeBlinkBoy.h"
#include "ui/MainPanelEnable.h"
#include "ui/SoundManagerObj.h"
#include "ui/destPanel.h"
#include "ui/hand2.h"

using namespace ws;

namespace {

struct Decor : ::testing::Test {
    Decor() {
        world.engine().AddSystem(&input);
        world.engine().AddSystem(&tweens);
    }
    ~Decor() override {
        // The scene goes down while input and tweens are still registered; then they leave in the
        // reverse order of joining.
        world.engine().Shutdown();
        world.engine().RemoveSystem(&tweens);
        world.engine().RemoveSystem(&input);
        AudioClip::ClearCache();  // the cache would outlive the audio registry at exit
    }
    void Open(std::function<void()> build) { world.Open("Decor", std::move(build)); }

    // Declared first, so destroyed last: the systems below die before the engine does, which is
    // why the destructor takes them out of it.
    test::TestWorld world;
    Input input;
    TweenService tweens;
};

int PlayingBursts(SoundManagerObj* s) {
    // An empty Ref counts as not playing, so a missing particle system lowers the count instead of
    // crashing.
    return static_cast<int>(std::count_if(s->AllParticles.begin(), s->AllParticles.end(),
                                          [](const Ref<ParticleSystem>& p) { return p && p->isPlaying(); }));
}

TEST_F(Decor, CelebrationFiresExactlyOneBurstAndAClickNone) {
    SoundManagerObj* first = nullptr;
    SoundManagerObj* mgr = nullptr;
    Open([&] {
        first = AddSoundManager()->GetComponent<SoundManagerObj>();
        mgr = AddSoundManager()->GetComponent<SoundManagerObj>();
    });
    EXPECT_EQ(SoundManagerObj::instance.get(), mgr);  // the later one wins
    EXPECT_NE(first, mgr);
    ASSERT_EQ(mgr->AllParticles.size(), 2u);
    EXPECT_FALSE(Input::multiTouchEnabled());

    // Repeated because RandomClip supplies the sound: whichever clip comes, a click must leave no
    // burst and a completion one.
    for (int i = 0; i < 8; ++i) {
        // Each round starts from silence, so a burst left from the round before cannot be counted
        // in this one.
        for (auto& p : mgr->AllParticles) p->Stop(), p->Clear();
        mgr->Play_BtnEffect(SoundManagerObj::RandomClip(mgr->Clicks));
        EXPECT_EQ(PlayingBursts(mgr), 0);
        mgr->Play_CompEffect(SoundManagerObj::RandomClip(mgr->AnimSounds));
        EXPECT_EQ(PlayingBursts(mgr), 1);
    }
    for (auto& p : mgr->AllParticles) p->Stop(), p->Clear();
    mgr->Play_Pr();
    EXPECT_TRUE(mgr->AllParticles[1]->isPlaying());
    // The flag is static and would carry over into later tests.
    Input::SetMultiTouchEnabled(true);
}

// Blinks measured frame by frame on the virtual clock: gap and shut time stay in their ranges.
template <class Blinker, class Picture>
void CheckBlinks(Decor& d, Picture* (*make)(GameObject*)) {
    Picture* pic = nullptr;
    d.Open([&] {
        GameObject* go = GameObject::CreateWith<RectTransform>("Eye");
        pic = make(go);
        // The picture must start off to match `shown`; otherwise the first frame would be taken
        // for the end of a blink.
        pic->SetEnabled(false);
        go->AddComponent<Blinker>();
    });
    // A change is seen only at a frame's edge, so 2.5 frames, about 0.042 s, are allowed: a blink
    // may measure from 0.058 to 0.542 s.
    const float dt = 1.0f / 60.0f, slack = 2.5f * dt;
    bool shown = false;
    float since = 0;
    int blinks = 0;
    for (int f = 0; f < 60 * 40; ++f) {
        d.world.Frames(1);
        since += dt;
        if (pic->enabled() != shown) {
            // `shown` still holds the state that just ended, so here `since` is how long the
            // picture was visible; in the other branch it is the gap before it.
            if (shown) {
                EXPECT_GE(since, 0.1f - slack);
                EXPECT_LE(since, 0.5f + slack);
                ++blinks;
            } else {
                EXPECT_GE(since, 0.7f - slack);
                EXPECT_LE(since, 2.0f + slack);
            }
            shown = pic->enabled();
            since = 0;
        }
    }
    // The slowest rhythm, 2.0 s open and 0.5 s shut, still gives about 16 blinks in 40 s, so this
    // catches a blinker that stalls.
    EXPECT_GT(blinks, 10);
}

TEST_F(Decor, BlinksStayWithinTheirGapsAndLengths) {
    // The template arguments are written out so that the captureless lambda can convert to the
    // function pointer `make`; deduction would not do that.
    CheckBlinks<BtnEye, Image>(*this, [](GameObject* go) { return go->AddComponent<Image>(); });
}
TEST_F(Decor, CharacterEyesBlinkTheSameWay) {
    CheckBlinks<EyeBlinkBoy, SpriteRenderer>(*this, [](GameObject* go) { return go->AddComponent<SpriteRenderer>(); });
}

TEST_F(Decor, ClosedPanelPopsInAgainFromOne) {
    GameObject *panel = nullptr, *col = nullptr, *cross = nullptr;
    Open([&] {
        panel = GameObject::Create("Panel");
        col = GameObject::Create("Blocker");
        // Starts hidden, so finding it active after Open shows that the panel switched it on.
        col->SetActive(false);
        panel->AddComponent<MainPanelEnable>()->Col = col;
        cross = GameObject::Create("Cross", panel->transform());
        cross->AddComponent<CrossHandleObj>()->MainPanel = panel;
    });
    EXPECT_TRUE(col->activeSelf());
    world.Seconds(0.4f);
    // The pop ends with z at 0, so the comparison needs all three components.
    EXPECT_EQ(panel->transform()->localScale(), Vec3(1.1f, 1.1f, 0));

    cross->GetComponent<CrossHandleObj>()->CrossBtn_Click();
    EXPECT_FALSE(panel->activeSelf());
    // As a child the cross would vanish with its panel anyway; activeSelf shows that its own flag
    // was cleared too.
    EXPECT_FALSE(cross->activeSelf());
    EXPECT_FALSE(col->activeSelf());
    EXPECT_EQ(panel->transform()->localScale(), Vec3(1, 1, 1));

    // The click cleared the cross's own flag, so showing the panel alone would not bring it back.
    cross->SetActive(true);
    panel->SetActive(true);
    world.Frames(2);
    Vec3 s = panel->transform()->localScale();
    EXPECT_GT(s.x, 1.0f);
    EXPECT_LT(s.x, 1.1f);
    world.Seconds(0.4f);
    EXPECT_EQ(panel->transform()->localScale(), Vec3(1.1f, 1.1f, 0));

    cross->GetComponent<CrossHandleObj>()->Cross22Btn_Click();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(Decor, BreathingSqueezesOneAxisAndStopsWithItsObject) {
    GameObject* btn = nullptr;
    Open([&] {
        btn = GameObject::Create("Play");
        btn->AddComponent<BtnAnim>()->val = 0.2f;
    });
    auto* anim = btn->GetComponent<BtnAnim>();
    // Over one breath the drawn axis dips to 1 - val and comes back; the other never moves.
    Vec3 low{1, 1, 1};
    // One second of frames; the lowest value of each axis is kept, since the exact frame of the
    // dip is not known.
    for (int f = 0; f < 60; ++f) {
        world.Frames(1);
        Vec3 s = btn->transform()->localScale();
        low = {std::min(low.x, s.x), std::min(low.y, s.y), 1};
    }
    // RandNum picks the axis: 0 squeezes x, anything else y. With val 0.2 the squeezed one bottoms
    // out at 1 - 0.2 = 0.8.
    float squeezed = anim->RandNum == 0 ? low.x : low.y, other = anim->RandNum == 0 ? low.y : low.x;
    EXPECT_NEAR(squeezed, 0.8f, 1e-3f);
    EXPECT_EQ(other, 1.0f);
    EXPECT_EQ(anim->scalOrg, Vec3(1, 1, 1));
    btn->SetActive(false);
    EXPECT_FALSE(anim->Stop);
    // Both are read without another frame, so the clean-up has to happen during deactivation
    // itself.
    EXPECT_EQ(anim->RunningCount(), 0u);
}

TEST_F(Decor, HintsAndNoticesGoAwayByThemselves) {
    GameObject *notice = nullptr, *hand = nullptr;
    Open([&] {
        notice = GameObject::Create("Notice");
        notice->AddComponent<destPanel>();
        hand = GameObject::Create("Hand");
        hand->AddComponent<hand2>();
    });
    // The two checks bracket the notice's life: still up at 1.9 s, gone at 2.1 s.
    world.Seconds(1.9f);
    EXPECT_TRUE(notice->activeSelf());
    world.Seconds(0.2f);
    EXPECT_FALSE(notice->activeSelf());
    // The hand is read at 3.7 s, still full size, and at 4.3 s, shrunk to nothing.
    world.Seconds(1.6f);
    EXPECT_EQ(hand->transform()->localScale(), Vec3(1, 1, 1));
    world.Seconds(0.6f);
    EXPECT_EQ(hand->transform()->localScale(), Vec3(0, 0, 0));
}

TEST_F(Decor, ABubblePopsAndClearsTheSalonsFoamList) {
    // A Ref tests false once its object is destroyed, which a raw pointer could not tell.
    Ref<GameObject> bubble;
    MainController* mc = nullptr;
    Open([&] {
        GameObject* c = GameObject::Create("Controller");
        c->SetActive(false);  // only its foam list matters here
        mc = c->AddComponent<MainController>();
        bubble = GameObject::Create("Foam");
        bubble->AddComponent<Bubb_False>();
    });
    // Set by hand because the controller's object is inactive, and reset at the end so that the
    // static does not outlive this scene.
    MainController::instance = mc;
    mc->AllFoams.push_back(bubble);
    world.Seconds(0.3f);
    EXPECT_TRUE(bubble);
    EXPECT_EQ(mc->AllFoams.size(), 1u);
    world.Seconds(0.6f);
    EXPECT_FALSE(bubble);
    EXPECT_TRUE(mc->AllFoams.empty());
    MainController::instance.reset();
}

}  // namespace
