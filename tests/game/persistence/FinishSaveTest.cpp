// A visit finished with the tick keeps its look: the carried character is never switched off in
// the salon, so its strands save when the finish is pressed.
#include <gtest/gtest.h>

#include <string>

#include "game/salon/HairInit.h"
#include "game/salon/SalonWorld.h"
#include "platform/render/SpriteMesh.h"
#include "platform/services/ColorUtility.h"
#include "platform/storage/Preferences.h"
#include "scenes/GameScenes.h"
#include "scenes/characters/Characters.h"

namespace ws::test {
namespace {

TEST(FinishSave, TheTickSavesEveryStrandOfTheCarriedCharacter) {
    SalonWorld w(4);
    w.world.engine().RegisterScene("4.VictoryScene", [] { GameObject::Create("VerdictStandIn"); });
    w.world.Open("3.WorkingScene", BuildWorkingScene);
    w.Frames(2);
    MainController& c = w.controller();
    GameObject* fox = c.Character();
    ASSERT_NE(fox, nullptr);
    std::vector<GameObject*> strands = characters::Strands(fox);
    ASSERT_FALSE(strands.empty());
    GameObject* cut = strands.front();
    cut->transform()->SetLocalScale({1, 0.33f, 1});
    cut->SetTag("Braid");
    cut->GetComponent<SpriteMeshInstance>()->color = Color::FromBytes(0x12, 0x34, 0x56);
    const std::string key = characters::StrandKey(cut);
    ASSERT_FALSE(Prefs::HasKey(key + "Pos_YVal"));

    c.GoBtn_Click();
    c.GoBtn2_Click();
    EXPECT_FLOAT_EQ(Prefs::GetFloat(key + "Scale_YVal", -1), 0.33f);
    EXPECT_EQ(Prefs::GetString(key + "Type_Val"), "Braid");
    EXPECT_EQ(Prefs::GetString(key + "Color_Val"), "123456");
    for (GameObject* s : strands) EXPECT_TRUE(Prefs::HasKey(characters::StrandKey(s) + "Pos_YVal")) << s->name();

    // Carried through the verdict: it is still the same strand, and the keys stand.
    w.Frames(3);
    EXPECT_EQ(w.world.engine().activeScene()->name(), "4.VictoryScene");
    EXPECT_FLOAT_EQ(Prefs::GetFloat(key + "Scale_YVal", -1), 0.33f);
}

}  // namespace
}  // namespace ws::test
