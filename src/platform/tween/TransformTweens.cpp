// Tweens of transforms and plain values: these need nothing beyond the core.
#include "platform/core/Transform.h"
#include "platform/tween/TweenService.h"
#include "platform/tween/TweenShortcuts.h"

namespace ws::tween {
namespace {

Transform* T(TweenData& d) { return static_cast<Transform*>(d.target); }
void Store(float* out, Vec3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
// Components 0, 1 and 2 are x, y and z, the order Store() and Make() also use. e may leave [0, 1]
// under Back or Elastic, which carries the result past an end value.
Vec3 At(const TweenData& d, float e) { return {d.Lerp(0, e), d.Lerp(1, e), d.Lerp(2, e)}; }

// Fast rotation: the end becomes the nearest angle equivalent to it, axis by axis.
void ShortenArc(TweenData& d) {
    // From 350 to 10 the difference is 20, so the end becomes 370 and the tween turns 20 degrees
    // forward instead of 340 back.
    for (int i = 0; i < 3; ++i) d.to[i] = d.from[i] + DeltaAngle(d.from[i], d.to[i]);
}

// Each tween keeps the address of its table, so the tables need static lifetime. The first
// function runs once when the tween begins, the second at every step.
const TweenOps kMove{3, [](TweenData& d) { Store(d.from, T(d)->position()); },
                     [](TweenData& d, float e) { T(d)->SetPosition(At(d, e)); }};
const TweenOps kLocalMove{3, [](TweenData& d) { Store(d.from, T(d)->localPosition()); },
                          [](TweenData& d, float e) { T(d)->SetLocalPosition(At(d, e)); }};
const TweenOps kScale{3, [](TweenData& d) { Store(d.from, T(d)->localScale()); },
                      [](TweenData& d, float e) { T(d)->SetLocalScale(At(d, e)); }};
const TweenOps kRotatePlain{3, [](TweenData& d) { Store(d.from, T(d)->eulerAngles()); },
                            [](TweenData& d, float e) { T(d)->SetEulerAngles(At(d, e)); }};
const TweenOps kRotateFast{3,
                           [](TweenData& d) {
                               // The start angles must be stored first, since ShortenArc()
                               // measures from them. A speed-based duration is worked out after
                               // both, so it uses the shortened arc.
                               Store(d.from, T(d)->eulerAngles());
                               ShortenArc(d);
                           },
                           [](TweenData& d, float e) { T(d)->SetEulerAngles(At(d, e)); }};
const TweenOps kLocalRotatePlain{3, [](TweenData& d) { Store(d.from, T(d)->localEulerAngles()); },
                                 [](TweenData& d, float e) { T(d)->SetLocalEulerAngles(At(d, e)); }};
const TweenOps kLocalRotateFast{3,
                                [](TweenData& d) {
                                    Store(d.from, T(d)->localEulerAngles());
                                    ShortenArc(d);
                                },
                                [](TweenData& d, float e) { T(d)->SetLocalEulerAngles(At(d, e)); }};

Tween Make(const TweenOps& ops, Transform* t, Vec3 end, float duration) {
    TweenService* s = TweenService::Current();
    if (!s || !t) return {};
    const float v[3] = {end.x, end.y, end.z};
    // t goes in twice: as the target that T() casts back, and as the owner whose life token ends
    // the tween. Create() copies v, so a local array will do.
    return s->Create(&ops, t, t, v, duration);
}

}  // namespace

Tween Move(Transform* t, Vec3 end, float d) { return Make(kMove, t, end, d); }
Tween LocalMove(Transform* t, Vec3 end, float d) { return Make(kLocalMove, t, end, d); }
Tween Scale(Transform* t, Vec3 end, float d) { return Make(kScale, t, end, d); }
Tween Scale(Transform* t, float end, float d) { return Make(kScale, t, {end, end, end}, d); }
Tween Rotate(Transform* t, Vec3 end, float d, RotateMode mode) {
    return Make(mode == RotateMode::Fast ? kRotateFast : kRotatePlain, t, end, d);
}
Tween LocalRotate(Transform* t, Vec3 end, float d, RotateMode mode) {
    return Make(mode == RotateMode::Fast ? kLocalRotateFast : kLocalRotatePlain, t, end, d);
}

Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float d) {
    TweenService* s = TweenService::Current();
    if (!s) return {};
    // No owner is set here: unless the caller adds SetTarget(), the tween runs until it is done or
    // killed, so whatever the functions capture must live that long.
    return s->To(std::move(getter), std::move(setter), end, d);
}

}  // namespace ws::tween
