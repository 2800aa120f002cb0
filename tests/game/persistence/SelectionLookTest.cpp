/*
 * Edits one strand of a character in the working scene, opens the selection scene in the same
 * world, and checks that the strand built there looks the same. The test hands nothing from one
 * scene to the other itself: whatever it needs for comparison is copied by value before the second
 * Open, and strands are matched by name. The last part checks where a placed character stands and
 * that its visibility follows its group.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/salon/HairInit.h"
#include "game/salon/SalonWorld.h"
#include "platform/render/SpriteMesh.h"
#include "platform/services/ColorUtility.h"
#include "platform/ui/RectTransform.h"
#include "scenes/FlowBuild.h"
#include "scenes/SelectionCharacters.h"
#include "scenes/characters/Characters.h"

namespace ws::test {
namespace {

GameObject* StrandNamed(GameObject* character, const std::string& name) {
    for (GameObject* s : characters::Strands(character))
        if (s->name() == name) return s;
    return nullptr;
}

struct Look {
    float scaleY, angle, x, y;
    std::string color, tag, mesh;
};

// Colour becomes hex text and the mesh its name, so looks from two scenes compare by value. The
// strand must carry a SpriteMeshInstance with a mesh, since both are dereferenced here.
Look LookOf(GameObject* s) {
    Transform* t = s->transform();
    return {t->localScale().y, t->localEulerAngles().z, t->localPosition().x, t->localPosition().y,
            ColorUtility::ToHtmlStringRGB(s->GetComponent<SpriteMeshInstance>()->color), s->tag(),
            s->GetComponent<SpriteMeshInstance>()->mesh->name};
}

// A cat styled in the salon comes back the same on the selection screen; its group's place on
// the canvas is where it stands, and a hidden group hides its character.
TEST(SelectionLook, TheSalonsLookComesBackInTheSelection) {
    SalonWorld w;
    GameObject* salonCat = nullptr;
    w.world.Open("3.WorkingScene", [&] {
        flowbuild::MainCamera({0, 2.5f, -10});
        salonCat = characters::Build(0, nullptr);
        salonCat->SetActive(true);
    });
    w.Frames(2);
    const std::vector<GameObject*> strands = characters::Strands(salonCat);
    ASSERT_GE(strands.size(), 3u);
    GameObject* styled = strands[1];
    const std::string name = styled->name();
    styled->transform()->SetLocalScale({1, 0.33f, 1});
    styled->transform()->SetLocalEulerAngles({0, 0, 123});
    // The mesh is left alone here; the later check expects the last braid mesh, so the tag has to
    // bring it.
    styled->SetTag("Braid");
    styled->GetComponent<SpriteMeshInstance>()->color = Color::FromBytes(0x80, 0x20, 0xC0);
    // The selection strand's local angle is compared with this world angle, which includes any
    // turn of the parents on top of the local 123.
    const float worldAngle = styled->transform()->eulerAngles().z;
    const Vec3 local = styled->transform()->localPosition();
    const Look plain = LookOf(strands[2]);
    const std::string plainName = strands[2]->name();

    RectTransform* right = nullptr;
    RectTransform* left = nullptr;
    GameObject* holder = nullptr;
    w.world.Open("2.CharacterSelection", [&] {
        flowbuild::MainCamera({0, 0, -10});
        RectTransform* canvas = flowbuild::MakeCanvas();
        right = flowbuild::UiObject("RightSet0", canvas, {0, -297}, {500, 700});
        left = flowbuild::UiObject("LeftSet0", canvas, {0, 454}, {500, 700});
        left->gameObject()->SetActive(false);
        holder = PlaceSelectionCharacters({right}, {left}, {0}, {1});
    });
    w.Frames(2);
    ASSERT_EQ(holder->transform()->childCount(), 2);
    GameObject* cat = holder->transform()->GetChild(0)->gameObject();
    GameObject* cow = holder->transform()->GetChild(1)->gameObject();
    EXPECT_TRUE(cat->activeInHierarchy());
    EXPECT_FALSE(cow->activeInHierarchy());

    ASSERT_NE(StrandNamed(cat, name), nullptr);
    ASSERT_NE(StrandNamed(cat, plainName), nullptr);
    const Look back = LookOf(StrandNamed(cat, name));
    EXPECT_FLOAT_EQ(back.scaleY, 0.33f);
    EXPECT_NEAR(back.angle, worldAngle, 1e-3);
    EXPECT_FLOAT_EQ(back.x, local.x);
    EXPECT_FLOAT_EQ(back.y, local.y);
    EXPECT_EQ(back.color, "8020C0");
    EXPECT_EQ(back.tag, "Braid");
    EXPECT_EQ(back.mesh, characters::Styles(0).braid.back()->name);
    // An untouched strand was saved as it was and shows as it was.
    const Look same = LookOf(StrandNamed(cat, plainName));
    EXPECT_FLOAT_EQ(same.scaleY, plain.scaleY);
    EXPECT_EQ(same.color, plain.color);
    EXPECT_EQ(same.mesh, plain.mesh);

    // Feet on the group's bottom edge: canvas (540, 960 - 297 - 350) on a camera at the origin.
    const Vec3 feet = cat->transform()->position();
    // Centre 960 - 297 = 663, less half the height of 700, gives 313. That is 0.674 below the
    // middle on a -1 to 1 scale, so y is about -6.47.
    EXPECT_NEAR(feet.x, 0, 1e-3);
    EXPECT_NEAR(feet.y, (313.0f / 1920 * 2 - 1) * 9.6f, 1e-3);

    // The characters are children of the holder, not of the groups, so hiding has to be carried
    // over to them; the frame run below gives it time to happen.
    left->gameObject()->SetActive(true);
    right->gameObject()->SetActive(false);
    w.Frames(1);
    EXPECT_FALSE(cat->activeInHierarchy());
    EXPECT_TRUE(cow->activeInHierarchy());
}

}  // namespace
}  // namespace ws::test
