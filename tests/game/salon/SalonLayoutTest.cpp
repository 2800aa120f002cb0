// What a child sees and reaches on the salon's screen: the close cross away from the shower,
// no neighbouring tool page showing at the shelf's edge, no empty strip over the shelf, and a
// tutorial that points at the dryer.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/flow/TutorialObj.h"
#include "game/salon/SalonWorld.h"
#include "game/salon/WorkingDrag.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameScenes.h"

namespace ws::test {
namespace {

struct Box {
    Vec2 min, max;
    bool Overlaps(const Box& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

Box CanvasBox(GameObject* go) {
    Vec2 c[4];
    go->GetTransform<RectTransform>()->GetCanvasCorners(c);
    return {{std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::min({c[0].y, c[1].y, c[2].y, c[3].y})},
            {std::max({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].y, c[1].y, c[2].y, c[3].y})}};
}

// The salon camera shows 100 canvas units per world unit, the view's middle at world (0, 2.5).
Vec2 WorldToCanvas(Vec2 w) { return {540 + w.x * 100, 960 + (w.y - 2.5f) * 100}; }

class Salon : public SalonWorld {
public:
    Salon() {
        world.Open("3.WorkingScene", BuildWorkingScene);
        Frames(2);
    }
};

TEST(SalonLayout, TheCloseCrossLiesClearOfWhereverTheShowerGoes) {
    Salon s;
    GameObject* cross = GameObject::Find("HomeBtn");
    ASSERT_NE(cross, nullptr);
    // The shower's head (2 x 2.4) anywhere in its box, and a finger's width around it.
    const Vec2 lo = WorldToCanvas({WorkingDrag::kShowerMinX - 1.0f, WorkingDrag::kShowerMinY - 1.2f});
    const Vec2 hi = WorldToCanvas({WorkingDrag::kShowerMaxX + 1.0f, WorkingDrag::kShowerMaxY + 1.2f});
    const Box reach{lo - Vec2{60, 60}, hi + Vec2{60, 60}};
    const Box box = CanvasBox(cross);
    EXPECT_FALSE(box.Overlaps(reach)) << "cross at " << box.min.x << ".." << box.max.x << ", " << box.min.y << ".."
                                      << box.max.y;
    EXPECT_TRUE(box.min.x >= 0 && box.max.x <= 1080 && box.min.y >= 0 && box.max.y <= 1920) << "and on screen";
    // Nor on the dress-up button or the finish tick.
    for (Transform* go : {s.controller().GoBtn.get(), s.controller().GoBtn2.get()}) {
        ASSERT_NE(go, nullptr);
        EXPECT_FALSE(box.Overlaps(CanvasBox(go->gameObject()))) << go->gameObject()->name();
    }
}

TEST(SalonLayout, OnlyTheCurrentPagesTintShowsOnTheShelf) {
    Salon s;
    MainController& c = s.controller();
    auto alphaOf = [](int page) {
        GameObject* tint = GameObject::Find("Tint" + std::to_string(page));
        return tint ? tint->GetComponent<Image>()->color.a : -1.0f;
    };
    for (int page = 0; page <= 3; ++page) {
        SCOPED_TRACE(page);
        if (page > 0) {
            c.NextArrow();
            s.Seconds(0.5f);
        }
        for (int other = 0; other <= 3; ++other) {
            if (other == page) EXPECT_GT(alphaOf(other), 0.5f);
            else EXPECT_EQ(alphaOf(other), 0.0f) << "tint " << other;
        }
    }
}

TEST(SalonLayout, TheShelfStartsWithItsTrimNotAnEmptyStrip) {
    // The top rows of the shelf picture: its pink face and the trim, no cream ledge above them.
    auto tex = TextureCache::Get("art/salon/table.png");
    ASSERT_TRUE(tex);
    const auto& px = tex->pixels();
    const int w = tex->width();
    int cream = 0;
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < w; x += 8) {
            const uint8_t* p = &px[static_cast<size_t>((y * w + x) * 4)];
            if (p[3] > 200 && p[0] > 240 && p[1] > 230 && p[2] > 200 && p[2] < 235) ++cream;  // #FFF4E0 and kin
        }
    EXPECT_EQ(cream, 0);
}

class Tutorial : public SalonWorld {
public:
    Tutorial() {
        world.engine().RegisterScene("3.WorkingScene", [] {});
        world.Open("3.TutorialWorkingScene", BuildTutorialScene);
        Frames(2);
    }
    // The hand's fingertip: (60, 40) of its 200 x 220 picture, from the top left.
    static Vec2 Fingertip(GameObject* hand) {
        const Box b = CanvasBox(hand);
        return {b.min.x + (b.max.x - b.min.x) * 0.3f, b.max.y - (b.max.y - b.min.y) * (40.0f / 220.0f)};
    }
};

TEST(TutorialLayout, TheHandPointsAtTheDryerAndThePraiseKeepsOffTheFace) {
    Tutorial t;
    GameObject* indi = GameObject::Find("Indi");
    GameObject* dryer = GameObject::Find("Dryer");
    ASSERT_TRUE(indi && dryer);
    EXPECT_TRUE(CanvasBox(dryer).Contains(Tutorial::Fingertip(indi)));

    GameObject* indi2 = GameObject::Find("TutorialObj")->GetComponent<TutorialObj>()->Indi2;  // hidden until the tap
    GameObject* muzzle = GameObject::Find("Muzzle");
    ASSERT_TRUE(indi2 && muzzle);
    const Vec2 face = WorldToCanvas(muzzle->transform()->position().xy());
    const Box hand = CanvasBox(indi2);
    const Box faceBox{face - Vec2{170, 140}, face + Vec2{170, 140}};
    EXPECT_FALSE(hand.Overlaps(faceBox)) << "the hand lies over the muzzle";
}

TEST(TutorialLayout, TheMessageIsAlsoAPictureOfAHandTappingTheDryer) {
    Tutorial t;
    GameObject* icon = GameObject::Find("TuiDryer");
    GameObject* hand = GameObject::Find("TuiHand");
    ASSERT_TRUE(icon && hand);
    EXPECT_TRUE(icon->activeInHierarchy() && hand->activeInHierarchy());
    auto* image = icon->GetComponent<Image>();
    ASSERT_TRUE(image && image->sprite);
    EXPECT_EQ(image->sprite->name, "art/salon/tool_dryer.png");
    const Box iconBox = CanvasBox(icon);
    EXPECT_TRUE(iconBox.min.x >= 0 && iconBox.max.x <= 1080 && iconBox.max.y <= 1920);
    float lo = 1e9f, hi = -1e9f;
    for (int f = 0; f < 60; ++f) {
        t.Frames(1);
        const float x = CanvasBox(hand).min.x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    EXPECT_GT(hi - lo, 20) << "the hand moves";
    // It goes with the words once the dryer is tapped.
    MainController::instance->Dryer_Click();
    GameObject::Find("TutorialObj")->GetComponent<TutorialObj>()->ToolClick();
    t.Seconds(0.5f);
    EXPECT_NEAR(CanvasBox(icon).max.x - CanvasBox(icon).min.x, 0, 1);
}

}  // namespace
}  // namespace ws::test
