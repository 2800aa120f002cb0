/*
 * Gives a new foam its picture, size, place and tilt once, in Start, then lets it grow in. The
 * place is worked out in world units first, so that it can be tested against the eyes before the
 * picture is moved there.
 */
#include "ui/FoamLook.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenShortcuts.h"

namespace ws {
namespace {

// The eyes of the head the foam sits on: a sibling "Eyes" of some ancestor.
const SpriteRenderer* EyesAbove(const Transform* t) {
    // Checks t and up to five ancestors; eyes without a sprite are passed over, so the caller may
    // read the sprite unchecked.
    for (int up = 0; t && up < 6; ++up, t = t->parent())
        if (const Transform* e = t->Find("Eyes"))
            if (const auto* r = e->gameObject()->GetComponent<SpriteRenderer>(); r && r->sprite) return r;
    return nullptr;
}

}  // namespace

void FoamLook::Start() {
    SpriteRenderer* r = Bubbles.get();
    if (!r) return;
    if (!Pictures.empty()) r->sprite = Pictures[static_cast<size_t>(Random::Range(0, static_cast<int>(Pictures.size())))];
    if (!r->sprite) return;
    Transform* pic = r->transform();
    const float size = Random::Range(MinSize, MaxSize);
    const float rootScale = std::max(1e-3f, transform()->lossyScale().x);
    Vec3 at = transform()->position() + Vec3{Random::Range(-Jitter, Jitter), Random::Range(-Jitter, Jitter), 0};
    // Half the drawn height in world units: a sprite 2 units high at size 0.5 under a root scale
    // of 1 gives 0.5.
    const float radius = r->sprite->sizeInUnits().y * 0.5f * size * rootScale;
    if (const SpriteRenderer* eyes = EyesAbove(transform()->parent())) {
        const Vec3 c = eyes->transform()->position(), s = eyes->transform()->lossyScale();
        const Vec2 half = eyes->sprite->sizeInUnits() * 0.5f;
        const float top = c.y + half.y * s.y;
        // The eye box is widened by the radius on each side, so touching its edge counts. The lift
        // of 0.9 radius leaves the bubble overlapping the brow slightly.
        if (std::abs(at.x - c.x) < half.x * s.x + radius && at.y < top + radius && at.y > c.y - half.y * s.y - radius)
            at.y = top + radius * 0.9f;  // sits on the brow instead of in the eyes
    }
    pic->SetPosition(at);
    pic->SetLocalEulerAngles({0, 0, Random::Range(-25.0f, 25.0f)});
    pic->SetLocalScale(Vec3::One() * (size * 0.3f));
    tween::Scale(pic, size, kGrowSeconds).SetEase(Ease::OutBack);
}

}  // namespace ws
