// Faults found by playing: foam that could never be washed off, a comb sound that never stopped,
// a comb that did nothing after a rinse.
#include <gtest/gtest.h>

#include <cmath>

#include "game/salon/StrandFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "game/salon/SalonLinks.h"

namespace ws::test {
namespace {

TEST(SalonMends, APoppedBubbleTakesOnlyItselfOffTheFoamList) {
    StrandWorld w;
    MainController& c = w.controller();
    Ref<GameObject> old = c.Foam.Instantiate();
    c.AllFoams.push_back(old);
    salon::StartFoamFade(old.get());
    w.Seconds(0.3f);
    Ref<GameObject> fresh = c.Foam.Instantiate();  // shampoo just before the pop
    c.AllFoams.push_back(fresh);
    w.Seconds(0.6f);
    EXPECT_FALSE(old) << "the old bubble popped";
    ASSERT_EQ(c.AllFoams.size(), 1u) << "the fresh foam is still washable";
    EXPECT_EQ(c.AllFoams.front().get(), fresh.get());
    salon::FadeAllFoams(c);
    w.Seconds(1);
    EXPECT_FALSE(fresh);
    EXPECT_TRUE(c.AllFoams.empty());
}

class CombSoundWorld : public StrandWorld {
public:
    CombSoundWorld() {
        MainController& c = controller();
        GameObject* go = GameObject::Create("CombSound");
        GameObject::DontDestroyOnLoad(go);  // it outlives the scene, so leaving has to stop it
        auto* s = go->AddComponent<AudioSource>();
        s->clip = AudioClip::Load("sounds/comb.ogg");
        s->loop = true;
        c.CombSound = s;
        c.Comb_Click();
    }
    bool combing() { return controller().CombSound->isPlaying(); }
    // The finger on the strand, moving a little every frame.
    void Comb(int frames) {
        Down(kRoot + Vec2{0.3f, 1.5f});
        for (int i = 0; i < frames; ++i) {
            Move(kRoot + Vec2{0.3f + 0.02f * static_cast<float>(i), 1.5f});
            Frames(1);
        }
    }
};

TEST(SalonMends, TheCombSoundLastsAsLongAsTheCombing) {
    struct Row {
        const char* how;
        void (*end)(CombSoundWorld&);
        int frames;  // let pass before the sound must be off
    };
    const Row rows[] = {
        {"release", [](CombSoundWorld& w) { w.Up(kRoot + Vec2{0.5f, 1.5f}); }, 6},
        {"finger off the hair", [](CombSoundWorld& w) { w.Move({4.5f, -1}); }, 6},
        {"disarmed", [](CombSoundWorld& w) { w.controller().Bool_False(); }, 0},
        {"scene left", [](CombSoundWorld& w) { w.world.Open("Elsewhere", [] {}); }, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.how);
        CombSoundWorld w;
        ASSERT_TRUE(w.controller().CombSound->clip) << "sounds/comb.ogg is built";
        w.Comb(10);
        ASSERT_TRUE(w.combing());
        Ref<AudioSource> sound = w.controller().CombSound;
        r.end(w);
        w.Frames(r.frames);
        ASSERT_TRUE(sound);
        EXPECT_FALSE(sound->isPlaying());
    }
}

TEST(SalonMends, CombingRightAfterARinseTurnsTheStrandAtOnce) {
    StrandWorld w;
    MainController& c = w.controller();
    Transform* t = w.strand->transform();
    c.Shower_Bool = true;  // the shower held, then released: its 2.5 s hang-down is in flight
    w.Frames(3);
    c.Shower_Bool = false;
    c.Comb_Click();
    const Vec2 finger = kRoot + Vec2{-0.4f, 1.5f};  // on the strand, which has begun to swing left
    w.Down(finger);
    w.Frames(6);
    ASSERT_TRUE(c.combWork) << "the comb touched the strand";
    w.Up(finger);
    w.Seconds(1);
    const Vec2 d = finger - kRoot;
    const float want = std::atan2(d.y, d.x) * 57.29578f - 90;  // about 15
    float got = t->eulerAngles().z;
    if (got > 180) got -= 360;
    EXPECT_NEAR(got, want, 1.0f) << "the rinse's turn would have carried it on toward 180";
}

}  // namespace
}  // namespace ws::test
