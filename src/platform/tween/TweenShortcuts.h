#pragma once
#include <functional>

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace ws {

class Transform;
class RectTransform;
class Graphic;
class Image;
class SpriteRenderer;

// Tweens of common properties, made on TweenService::Current(). Each dies with its target.
// Without a service or target they return an inactive handle.
namespace tween {

Tween Move(Transform* t, Vec3 end, float duration);
Tween LocalMove(Transform* t, Vec3 end, float duration);
Tween Scale(Transform* t, Vec3 end, float duration);
Tween Scale(Transform* t, float end, float duration);  // all three axes
Tween Rotate(Transform* t, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform* t, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
// A value reached through a getter and a setter; give it a target with SetTarget.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);

Tween AnchorPos(RectTransform* t, Vec2 end, float duration);
Tween AnchorPosX(RectTransform* t, float end, float duration);
Tween AnchorPosY(RectTransform* t, float end, float duration);
// Hops to `end`: x travels straight, y rises `height` above the straight line `jumps` times.
Tween JumpAnchorPos(RectTransform* t, Vec2 end, float height, int jumps, float duration);

Tween Fade(Graphic* g, float alpha, float duration);
Tween Fade(SpriteRenderer* r, float alpha, float duration);
Tween Tint(Graphic* g, Color end, float duration);
Tween Tint(SpriteRenderer* r, Color end, float duration);
Tween FillAmount(Image* image, float end, float duration);

}  // namespace tween
}  // namespace ws
