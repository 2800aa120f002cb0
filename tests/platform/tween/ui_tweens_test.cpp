/*
 * Runs the shortcuts for anchored positions, fades, tints and fills against real components, with
 * a service stepped by hand and not registered with the engine. Several tweens share that one
 * service, so each Advance moves all the live ones, and the expected values follow from the total
 * time run so far.
 */
#include <gtest/gtest.h>

#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenService.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

using namespace ws;

namespace {

TEST(UiTweens, AnchoredPositionAxesAndJump) {
    test::TestWorld world;
    TweenService s;
    GameObject* go = GameObject::CreateWith<RectTransform>("set");
    auto* rt = go->GetTransform<RectTransform>();
    rt->SetAnchoredPosition({100, 50});

    tween::AnchorPosX(rt, 300, 1.0f).SetEase(Ease::Linear);
    s.Advance(0.5f);
    // Halfway from 100 to 300. The y of 50 must survive, as the tween drives one axis only.
    EXPECT_EQ(rt->anchoredPosition(), Vec2(200, 50));
    s.Advance(0.5f);
    tween::AnchorPosY(rt, -50, 1.0f).SetEase(Ease::Linear);
    s.Advance(1.0f);
    EXPECT_EQ(rt->anchoredPosition(), Vec2(300, -50));

    // One hop of height 2: the top is halfway, two above the straight line; it lands exactly.
    rt->SetAnchoredPosition({600, -297});
    tween::JumpAnchorPos(rt, {0, -297}, 2.0f, 1, 0.4f).SetEase(Ease::Linear);
    s.Advance(0.2f);
    EXPECT_NEAR(rt->anchoredPosition().x, 300.0f, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, -295.0f, 1e-3f);
    s.Advance(0.2f);
    EXPECT_EQ(rt->anchoredPosition(), Vec2(0, -297));

    // Two hops: back on the line at the middle.
    tween::JumpAnchorPos(rt, {100, -297}, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
    s.Advance(0.5f);
    EXPECT_NEAR(rt->anchoredPosition().y, -297.0f, 1e-3f);
}

TEST(UiTweens, FadeTintAndFill) {
    test::TestWorld world;
    TweenService s;
    GameObject* go = GameObject::CreateWith<RectTransform>("heart");
    auto* image = go->AddComponent<Image>();
    auto* sprite = GameObject::Create("foam")->AddComponent<SpriteRenderer>();
    image->fillAmount = 0;

    tween::FillAmount(image, 1.0f, 0.25f).SetEase(Ease::Linear);
    tween::Fade(image, 0.0f, 1.0f).SetEase(Ease::Linear);
    tween::Fade(sprite, 0.5f, 1.0f).SetEase(Ease::Linear);
    tween::Tint(sprite, Color(0, 0, 1, 0.5f), 2.0f).SetEase(Ease::Linear).SetDelay(1.0f);
    s.Advance(0.125f);
    EXPECT_NEAR(image->fillAmount, 0.5f, 1e-5f);
    // Half a second in total: the fill ended at 0.25 s and holds its end value, while both fades
    // are halfway, 1 to 0 giving 0.5 and 1 to 0.5 giving 0.75.
    s.Advance(0.375f);
    EXPECT_EQ(image->fillAmount, 1.0f);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(sprite->color.a, 0.75f, 1e-5f);
    s.Advance(1.5f);  // the tint starts from the faded colour
    // Two seconds in total less the delay of one leaves the tint halfway, so red is 0.5. Alpha
    // stays at 0.5 only if the fade, which ends within this same step, writes its last value
    // before the tint reads its start.
    EXPECT_NEAR(sprite->color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(sprite->color.b, 1.0f, 1e-5f);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-5f);
    EXPECT_EQ(image->color.a, 0.0f);
}

}  // namespace
