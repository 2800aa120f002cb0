// The parents' corner's settings: read back within bounds, and applied to each scene as it starts.
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/Vibration.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scenes/FlowBuild.h"
#include "support/TestWorld.h"
#include "ui/BtnAnim.h"
#include "ui/ParentSettings.h"

namespace ws::test {
namespace {

// What the store holds before loading, and what Load must make of it.
struct StoredCase {
    const char* what;
    int calm;       // -1: not stored
    float sound;    // negative: not stored
    bool calmRead;
    float soundRead;
};

class ParentLoad : public ::testing::TestWithParam<StoredCase> {};

TEST_P(ParentLoad, DamagedValuesKeepTheirDefaults) {
    const StoredCase& k = GetParam();
    TestWorld world;
    // A negative value skips the write, so the key is truly absent rather than stored as -1.
    if (k.calm >= 0) Prefs::SetInt(ParentSettings::kCalmKey, k.calm);
    if (k.sound >= 0) Prefs::SetFloat(ParentSettings::kSoundKey, k.sound);
    const ParentSettings s = ParentSettings::Load();
    EXPECT_EQ(s.calm, k.calmRead) << k.what;
    EXPECT_FLOAT_EQ(s.sound, k.soundRead) << k.what;
    // No case stores these two, so they must come back as their defaults: vibration on, big
    // targets off.
    EXPECT_TRUE(s.vibration) << k.what;
    EXPECT_FALSE(s.bigTargets) << k.what;
}

// Each key is judged by itself: a switch of 7 reads as off while the volume of 0.3 beside it is
// kept, and a volume of 4 reads as 1.
INSTANTIATE_TEST_SUITE_P(Keys, ParentLoad, ::testing::Values(
    StoredCase{"nothing stored: an older build's store", -1, -1, false, 1},
    StoredCase{"set", 1, 0.3f, true, 0.3f},
    StoredCase{"a switch of 7", 7, 0.3f, false, 0.3f},
    StoredCase{"a volume above one", 0, 4.0f, false, 1}));

// Pointers that Build fills in for the test. The scene owns the objects, so they are good only
// until the next one opens.
struct Scene {
    AudioSource* tune = nullptr;
    AudioSource* click = nullptr;
    BtnAnim* breathing = nullptr;
    Button* small = nullptr;
    ParticleSystem* sparkle = nullptr;
};

void Build(Scene& out) {
    RectTransform* canvas = flowbuild::MakeCanvas();
    out.small = flowbuild::UiButton("Small", canvas, "art/menu/btn_play.png", {0, 0}, {100, 120});
    out.breathing = out.small->gameObject()->AddComponent<BtnAnim>();
    GameObject* sounds = GameObject::Create("Sounds");
    out.click = sounds->AddComponent<AudioSource>();
    // Not 1, so that scaling from this volume can be told apart from overwriting it.
    out.click->SetVolume(0.8f);
    out.sparkle = GameObject::Create("Sparkle")->AddComponent<ParticleSystem>();
    out.sparkle->rateOverTime = 10;
}

TEST(ParentApply, EachSceneStartTakesTheStoredChoices) {
    TestWorld world;
    ParentSettingsSystem system;
    world.engine().AddSystem(&system);
    ParentSettings set;
    set.calm = true;
    set.sound = 0.5f;
    set.vibration = false;
    set.bigTargets = true;
    // Stored before the scene opens, because the system applies the choices as a scene starts.
    set.Store();
    Scene a;
    world.Open("A", [&] { Build(a); });
    world.Frames(1);
    EXPECT_FALSE(a.breathing->enabled());
    // Remembered while vibration is off, to be compared once the defaults are back.
    Vibration* quiet = Vibration::Current();
    // The scene's 0.8 times the chosen 0.5 gives 0.4.
    EXPECT_FLOAT_EQ(a.click->volume(), 0.4f);
    EXPECT_FLOAT_EQ(a.sparkle->rateOverTime, 10 * ParentSettings::kCalmRate);
    // Asks for the child only if there is one, so a missing touch area ends in the assertion
    // below.
    Transform* area = a.small->transform()->childCount() > 0 ? a.small->transform()->GetChild(0) : nullptr;
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->gameObject()->name(), "BigTarget");
    const Vec2 size = area->gameObject()->GetComponent<RectTransform>()->sizeDelta();
    // The button is 100 by 120, yet the added area measures kMinTarget both ways.
    EXPECT_EQ(size.x, ParentSettings::kMinTarget);
    EXPECT_EQ(size.y, ParentSettings::kMinTarget);
    // Applying again (as the corner does on each change) scales from the scene's own volume.
    set.sound = 1;
    set.Apply();
    // 0.8 * 1 = 0.8. Scaling from the already lowered volume would give 0.4.
    EXPECT_FLOAT_EQ(a.click->volume(), 0.8f);

    // With the defaults stored, a freshly built scene must keep its own breathing, particle rate
    // and button size.
    ParentSettings{}.Store();
    Scene b;
    world.Open("B", [&] { Build(b); });
    world.Frames(1);
    EXPECT_TRUE(b.breathing->enabled());
    EXPECT_FLOAT_EQ(b.sparkle->rateOverTime, 10);
    EXPECT_EQ(b.small->transform()->childCount(), 0);
    EXPECT_NE(Vibration::Current(), quiet);  // the buzz is back
    // The system is a local and is destroyed before the world, so it leaves the engine first.
    world.engine().RemoveSystem(&system);
}

}  // namespace
}  // namespace ws::test
