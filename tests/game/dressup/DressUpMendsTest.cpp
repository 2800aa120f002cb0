// The dress-up on the real scene, as a child met it: the dress worn, the finish button in
// view, accessories that stay where they are placed and go away only once.
#include <gtest/gtest.h>

#include "game/dressup/DressUpWorld.h"
#include "game/salon/WorkingDrag.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/characters/Characters.h"

namespace ws::test {
namespace {

// Opens the working scene and presses its go button, with a frame after each so that the scene has
// settled before it is used. Unlike DressUpWorld it keeps the dresses the scene itself loaded,
// which lets the tests check the real meshes and textures.
class RealDressUp : public SalonWorld {
public:
    explicit RealDressUp(int selected) : SalonWorld(selected) {
        world.Open("3.WorkingScene", BuildWorkingScene);
        Frames(1);
        controller().GoBtn_Click();
        Frames(1);
    }
};

TEST(DressUpMends, TheChosenAnimalWearsItsSevenDresses) {
    for (int animal : {0, 4, 11}) {
        SCOPED_TRACE(characters::Name(animal));
        RealDressUp w(animal);
        MainController& c = w.controller();
        ASSERT_TRUE(c.DressSp);
        for (int press = 0; press < 7; ++press) {
            // The first press shows the dress numbered 0, so press and mesh suffix run together
            // from _dress0 to _dress6.
            c.DressClick();
            ASSERT_TRUE(c.DressSp->mesh) << "press " << press;
            EXPECT_EQ(c.DressSp->mesh->name, std::string(characters::Folder(animal)) + "_dress" + std::to_string(press));
            EXPECT_TRUE(c.DressSp->mesh->texture) << "its picture exists";
        }
    }
}

TEST(DressUpMends, TheFinishButtonIsAGreenTickInView) {
    RealDressUp w(0);
    Transform* finish = w.controller().GoBtn2.get();
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(finish->gameObject()->activeInHierarchy());
    auto* rt = finish->gameObject()->GetTransform<RectTransform>();
    ASSERT_NE(rt, nullptr);
    Vec2 corners[4];
    // The corners are in canvas units, hence the 1080 x 1920 bounds. All four are tested because a
    // button can have its centre in view and still be cut off at an edge.
    rt->GetCanvasCorners(corners);
    for (const Vec2& p : corners) {
        EXPECT_TRUE(p.x >= 0 && p.x <= 1080 && p.y >= 0 && p.y <= 1920) << p.x << ", " << p.y;
    }
    EXPECT_GE(corners[1].x - corners[0].x, 200) << "large enough for a small finger";
    auto* image = finish->gameObject()->GetComponent<Image>();
    ASSERT_TRUE(image && image->sprite);
    EXPECT_EQ(image->sprite->name, "art/salon/finish_button.png");
}

TEST(DressUpMends, NewAccessoriesLandWithinTheDistanceTheyAreKeptAt) {
    DressUpWorld w;
    MainController& c = w.controller();
    Transform* face = c.FaceObj.get();
    ASSERT_NE(face, nullptr);
    int placed = 0;
    for (int round = 0; round < 10; ++round) {
        // Resetting the count in each round keeps the 20-item budget from refusing a press: a
        // round adds 18, and ten rounds leave 180 items on the face.
        c.ObjCount = 0;
        for (int n = 0; n < 18; ++n) {
            if (n % 3 == 0) c.Caps_Click(0);
            else if (n % 3 == 1) c.Glasses_Click(0);
            else c.Clips_Click(0);
            GameObject* item = c.obb.get();
            ASSERT_NE(item, nullptr);
            // Measured in world units, as the keep limit is, whereas the range check below uses
            // the face's local units.
            const float d = (item->transform()->position().xy() - face->position().xy()).Length();
            EXPECT_LE(d, WorkingDrag::kFaceLimit) << "item " << placed;
            const Vec3 local = item->transform()->localPosition();
            EXPECT_TRUE(local.x >= 0.1f && local.y >= 0.1f && local.x <= 2 && local.y <= 2) << local.x << ", " << local.y;
            ++placed;
        }
    }
    // A plain tap on each keeps it.
    w.Frames(1);
    // The count is 18 here, from the last round alone, while 180 items are placed. A drop that
    // wrongly threw an item away would lower both.
    const int before = c.ObjCount;
    for (Transform* item : face->children()) {
        if (auto* drag = item->gameObject()->GetComponent<WorkingDrag>()) drag->OnPointerUp();
    }
    // Gives a thrown item the time to vanish, so that a wrong throw would show in the number
    // placed.
    w.Seconds(0.5f);
    EXPECT_EQ(c.ObjCount, before);
    EXPECT_EQ(w.placedCount(), placed);
}

TEST(DressUpMends, AThrownAwayItemTakesNoMoreTouches) {
    DressUpWorld w;
    MainController& c = w.controller();
    c.Caps_Click(0);
    c.Caps_Click(0);
    w.Frames(1);
    ASSERT_EQ(c.ObjCount, 2);
    GameObject* cap = c.obb.get();
    auto* drag = cap->GetComponent<WorkingDrag>();
    // Three units to the side is far enough for the drop to count as a throw, and the budget gets
    // its item back at once, 2 to 1, before the cap has gone.
    cap->transform()->SetPosition(c.FaceObj->position() + Vec3{3, 0, 0});
    drag->OnPointerUp();
    EXPECT_EQ(c.ObjCount, 1);
    EXPECT_TRUE(drag->thrown());
    auto* box = cap->GetComponent<Collider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->enabled()) << "a finger goes through it";
    // Grabbed and dropped again while it spins away: no second give-back.
    w.Frames(3);
    // The handlers are called directly, past the disabled collider, so the drag itself must ignore
    // them once thrown.
    drag->OnPointerDown();
    drag->OnPointerDrag();
    drag->OnPointerUp();
    EXPECT_EQ(c.ObjCount, 1);
    // The reference turns false when the cap is destroyed; the plain pointers must not be used
    // after that.
    Ref<GameObject> alive(cap);
    w.Seconds(0.5f);
    EXPECT_FALSE(alive);
    EXPECT_EQ(c.ObjCount, 1);
}

}  // namespace
}  // namespace ws::test
