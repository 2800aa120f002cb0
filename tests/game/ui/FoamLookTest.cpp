// The look of a shampoo foam: bubbles of several sizes that pop in, never on the eyes.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenService.h"
#include "support/TestWorld.h"
#include "ui/FoamLook.h"

namespace ws {
namespace {

struct FoamWorld {
    // Declared before the tweens, so it outlives them; the destructor must unregister them first.
    test::TestWorld world;
    TweenService tweens;
    Transform* hair = nullptr;
    Transform* eyes = nullptr;
    FoamWorld() {
        world.engine().AddSystem(&tweens);
        world.Open("Foam", [this] {
            // Head > Eyes (2 x 0.8 units at y 0) and Head > Hair, where the salon parents foam.
            GameObject* head = GameObject::Create("Head");
            GameObject* e = GameObject::Create("Eyes", head->transform());
            auto* r = e->AddComponent<SpriteRenderer>();
            r->sprite = std::make_shared<Sprite>();
            // 200 by 80 pixels make 2 by 0.8 units, so a unit is 100 pixels and the top of the
            // eyes lies at y 0.4.
            r->sprite->w = 200;
            r->sprite->h = 80;
            eyes = e->transform();
            hair = GameObject::Create("Hair", head->transform())->transform();
        });
    }
    ~FoamWorld() { world.engine().RemoveSystem(&tweens); }
    // A foam as the salon makes one: at the finger, scale 0.7, under the strand's parent.
    SpriteRenderer* Foam(Vec2 at) {
        GameObject* foam = GameObject::Create("Foam");
        GameObject* pic = GameObject::Create("Bubbles", foam->transform());
        // Starts at zero size; the look has to grow it, which the pop-in test measures.
        pic->transform()->SetLocalScale(Vec3{});
        auto* r = pic->AddComponent<SpriteRenderer>();
        auto* look = foam->AddComponent<FoamLook>();
        look->Bubbles = r;
        auto s = std::make_shared<Sprite>();
        s->w = s->h = 100;
        look->Pictures = {s};
        foam->transform()->SetPosition({at.x, at.y, -0.1f});
        foam->transform()->SetLocalScale(Vec3::One() * 0.7f);
        foam->transform()->SetParent(hair);
        return r;
    }
};

TEST(FoamLook, BubblesComeInSeveralSizesAndPopIn) {
    FoamWorld w;
    std::vector<SpriteRenderer*> foams;
    // All at one spot, well above the eyes, so only the random nudge moves them and no lift
    // interferes.
    for (int i = 0; i < 12; ++i) foams.push_back(w.Foam({0, 3}));
    w.world.Frames(1);
    std::vector<float> first;
    // Taken one frame into the growth, to be compared with the settled size below.
    for (SpriteRenderer* f : foams) first.push_back(f->transform()->localScale().x);
    w.world.Seconds(FoamLook::kGrowSeconds + 0.1f);
    for (size_t i = 0; i < foams.size(); ++i)
        EXPECT_LT(first[i], foams[i]->transform()->localScale().x * 0.8f) << "pops in from small";
    std::set<int> sizes;
    for (SpriteRenderer* f : foams) {
        const float s = f->transform()->localScale().x;
        // The limits apply to the picture's own scale; the foam's 0.7 is not part of it.
        EXPECT_GE(s, FoamLook().MinSize - 1e-3f);
        EXPECT_LE(s, FoamLook().MaxSize + 1e-3f);
        // Sorts sizes into steps of 0.05: 0.93 * 20 = 18.6 becomes 18. Four different steps are
        // enough to prove variety.
        sizes.insert(static_cast<int>(s * 20));
        // Nudged about the finger, not stamped on it.
        EXPECT_LT((f->transform()->position().xy() - Vec2{0, 3}).Length(), 0.3f);
    }
    EXPECT_GE(sizes.size(), 4u);
}

TEST(FoamLook, AFoamOnTheEyesIsLiftedAboveThem) {
    FoamWorld w;
    SpriteRenderer* onEyes = w.Foam({0.3f, 0.1f});
    // The eyes end at x 1, so a foam at x 3 is clear of them although its height is the same.
    SpriteRenderer* aside = w.Foam({3, 0.1f});
    w.world.Frames(2);
    w.world.Seconds(0.5f);
    // The sprite is one unit wide, so the radius is half of that times both scales: at picture
    // scale 1 it is 0.35.
    const float radius = 0.5f * 0.7f * onEyes->transform()->localScale().x;
    // A tenth of the radius may overlap the brow. At picture scale 1 the centre must reach at
    // least 0.4 + 0.315 = 0.715.
    EXPECT_GE(onEyes->transform()->position().y - radius * 0.9f, 0.4f - 1e-3f) << "its bottom on the brow";
    EXPECT_NEAR(aside->transform()->position().y, 0.1f, 0.21f) << "beside the face it stays";
    // Only the picture is lifted; its parent keeps the height where the finger put it.
    EXPECT_NEAR(onEyes->transform()->parent()->position().y, 0.1f, 1e-4f) << "the foam itself is not moved";
}

}  // namespace
}  // namespace ws
