// Tweens of UI and sprite properties, apart from the core so it builds without them.
#include "platform/tween/TweenShortcuts.h"

#include <cmath>

#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace ws::tween {
namespace {

// These casts undo the conversion to void* in Make(), so a table must be given a pointer of
// exactly the class its cast names.
RectTransform* R(TweenData& d) { return static_cast<RectTransform*>(d.target); }
Graphic* G(TweenData& d) { return static_cast<Graphic*>(d.target); }
SpriteRenderer* S(TweenData& d) { return static_cast<SpriteRenderer*>(d.target); }
void StoreColor(float* out, Color c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}
Color ColorAt(const TweenData& d, float e) { return {d.Lerp(0, e), d.Lerp(1, e), d.Lerp(2, e), d.Lerp(3, e)}; }

const TweenOps kAnchor{2,
                       [](TweenData& d) {
                           const Vec2 p = R(d)->anchoredPosition();
                           d.from[0] = p.x;
                           d.from[1] = p.y;
                       },
                       [](TweenData& d, float e) { R(d)->SetAnchoredPosition({d.Lerp(0, e), d.Lerp(1, e)}); }};
const TweenOps kAnchorX{1, [](TweenData& d) { d.from[0] = R(d)->anchoredPosition().x; },
                        [](TweenData& d, float e) {
                            // y is read afresh and written back, so an AnchorPosY tween can run
                            // beside this one; a y stored at the start would undo its work.
                            R(d)->SetAnchoredPosition({d.Lerp(0, e), R(d)->anchoredPosition().y});
                        }};
const TweenOps kAnchorY{1, [](TweenData& d) { d.from[0] = R(d)->anchoredPosition().y; },
                        [](TweenData& d, float e) {
                            R(d)->SetAnchoredPosition({R(d)->anchoredPosition().x, d.Lerp(0, e)});
                        }};
// Each hop is a parabola over its share of the progress, on top of the straight path.
const TweenOps kJump{2, kAnchor.start, [](TweenData& d, float e) {
                         // Fewer than one hop counts as one, so a jumps value of 0 still gives a
                         // single arc.
                         const float hops = d.param[1] < 1 ? 1.0f : d.param[1];
                         // With 2 hops, e = 0.25 gives 0.5, and e = 0.75 gives 1.5, cut to 0.5:
                         // the middle of the first and of the second hop.
                         float phase = e * hops;
                         phase -= std::floor(phase);
                         // No lift at the ends or where Back and Elastic overshoot them. Without
                         // this, a single hop at e = 1.1 would start another arc with a phase of
                         // 0.1.
                         if (e >= 1.0f || e <= 0.0f) phase = 0;
                         // 4p(1 - p) peaks at 1 when p is 0.5, so a height of 50 gives 50 * 4 *
                         // 0.5 * 0.5 = 50 at the top of a hop.
                         const float lift = d.param[0] * 4.0f * phase * (1.0f - phase);
                         R(d)->SetAnchoredPosition({d.Lerp(0, e), d.Lerp(1, e) + lift});
                     }};
// Only alpha is written, so the other channels stay free to change. A Tint made later on the same
// graphic writes all four channels, alpha included, and wins.
const TweenOps kGraphicAlpha{1, [](TweenData& d) { d.from[0] = G(d)->color.a; },
                             [](TweenData& d, float e) { G(d)->color.a = d.Lerp(0, e); }};
const TweenOps kSpriteAlpha{1, [](TweenData& d) { d.from[0] = S(d)->color.a; },
                            [](TweenData& d, float e) { S(d)->color.a = d.Lerp(0, e); }};
const TweenOps kGraphicColor{4, [](TweenData& d) { StoreColor(d.from, G(d)->color); },
                             [](TweenData& d, float e) { G(d)->color = ColorAt(d, e); }};
const TweenOps kSpriteColor{4, [](TweenData& d) { StoreColor(d.from, S(d)->color); },
                            [](TweenData& d, float e) { S(d)->color = ColorAt(d, e); }};
// Back and Elastic can carry the value below 0 or above 1, so each write is clamped.
const TweenOps kFill{1, [](TweenData& d) { d.from[0] = static_cast<Image*>(d.target)->fillAmount; },
                     [](TweenData& d, float e) { static_cast<Image*>(d.target)->fillAmount = Clamp01(d.Lerp(0, e)); }};

Tween Make(const TweenOps& ops, void* target, const Object* owner, const float* end, float duration) {
    TweenService* s = TweenService::Current();
    if (!s || !target) return {};
    // Create() copies ops->dims floats out of end, so callers may pass the address of a parameter
    // or a local array, but it must hold that many.
    return s->Create(&ops, target, owner, end, duration);
}

}  // namespace

Tween AnchorPos(RectTransform* t, Vec2 end, float d) {
    const float v[2] = {end.x, end.y};
    return Make(kAnchor, t, t, v, d);
}
Tween AnchorPosX(RectTransform* t, float end, float d) { return Make(kAnchorX, t, t, &end, d); }
Tween AnchorPosY(RectTransform* t, float end, float d) { return Make(kAnchorY, t, t, &end, d); }
Tween JumpAnchorPos(RectTransform* t, Vec2 end, float height, int jumps, float d) {
    const float v[2] = {end.x, end.y};
    Tween tw = Make(kJump, t, t, v, d);
    // The parameters go in after Create(), which resets them, and before the first step, which
    // reads them. SetParams() ignores an inactive handle, so a failed Make() needs no check here.
    if (TweenService* s = TweenService::Current()) s->SetParams(tw, height, static_cast<float>(jumps));
    return tw;
}

Tween Fade(Graphic* g, float alpha, float d) { return Make(kGraphicAlpha, g, g, &alpha, d); }
Tween Fade(SpriteRenderer* r, float alpha, float d) { return Make(kSpriteAlpha, r, r, &alpha, d); }
Tween Tint(Graphic* g, Color end, float d) {
    const float v[4] = {end.r, end.g, end.b, end.a};
    return Make(kGraphicColor, g, g, v, d);
}
Tween Tint(SpriteRenderer* r, Color end, float d) {
    const float v[4] = {end.r, end.g, end.b, end.a};
    return Make(kSpriteColor, r, r, v, d);
}
Tween FillAmount(Image* image, float end, float d) { return Make(kFill, image, image, &end, d); }

}  // namespace ws::tween
