/*
 * Stores keyframes per animated property and evaluates them at a given time. The Key builders find
 * or create a curve through Curve and place the key through Insert, which keeps the list sorted by
 * time. Sample and length both depend on that order: one searches it by bisection, the other takes
 * the last key as the latest.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace ws {

const Keyframe* ClipCurve::Sample(float time, float out[4]) const {
    // `out` is left unwritten here, so callers must check for null before reading it.
    if (keys.empty()) return nullptr;
    // First key later than `time`.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    // Before the first key, that key's value holds.
    if (next == keys.begin()) {
        std::copy(std::begin(next->value), std::end(next->value), out);
        return &*next;
    }
    // The last key at or before `time`; of several keys at the same time, the one added last.
    const Keyframe& a = *(next - 1);
    if (next == keys.end() || stepped || property == ClipProperty::Sprite) {
        std::copy(std::begin(a.value), std::end(a.value), out);
        return &a;
    }
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    // Keys of 10 at 1 s and 20 at 3 s, sampled at 1.5 s, give t = 0.25 and a value of 12.5.
    const float t = span > 0 ? (time - a.time) / span : 1.0f;
    for (int i = 0; i < 4; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * t;
    return &a;
}

float AnimationClip::length() const {
    if (lengthOverride > 0) return lengthOverride;
    float len = 0;
    for (const ClipCurve& c : curves)
        if (!c.keys.empty()) len = std::max(len, c.keys.back().time);
    return len;
}

// `stepped` counts only when the curve is created; an existing one keeps its mode. The reference
// may dangle once another curve is added, since the vector can reallocate.
ClipCurve& AnimationClip::Curve(const std::string& path, ClipProperty property, bool stepped) {
    for (ClipCurve& c : curves)
        if (c.path == path && c.property == property) return c;
    curves.push_back(ClipCurve{path, property, stepped, {}});
    return curves.back();
}

ClipCurve& AnimationClip::Insert(ClipCurve& c, Keyframe k) {
    // Finds the place after keys of equal time, so insertion order decides between them.
    auto at = std::upper_bound(c.keys.begin(), c.keys.end(), k.time,
                               [](float t, const Keyframe& key) { return t < key.time; });
    c.keys.insert(at, std::move(k));
    return c;
}

AnimationClip& AnimationClip::Key(const std::string& path, ClipProperty property, float time, Vec3 v) {
    Keyframe k;
    k.time = time;
    k.value[0] = v.x;
    k.value[1] = v.y;
    k.value[2] = v.z;
    Insert(Curve(path, property), std::move(k));
    return *this;
}

AnimationClip& AnimationClip::Key(const std::string& path, ClipProperty property, float time, float v) {
    // Fills three components alike, which gives a uniform scale; a rotation reads just the first.
    return Key(path, property, time, Vec3{v, v, v});
}

AnimationClip& AnimationClip::Key(const std::string& path, float time, Color c) {
    Keyframe k;
    k.time = time;
    k.value[0] = c.r;
    k.value[1] = c.g;
    k.value[2] = c.b;
    k.value[3] = c.a;
    Insert(Curve(path, ClipProperty::Color), std::move(k));
    return *this;
}

AnimationClip& AnimationClip::Key(const std::string& path, float time, std::shared_ptr<ws::Sprite> sprite) {
    Keyframe k;
    k.time = time;
    k.sprite = std::move(sprite);
    // The picture travels in the key itself, and its four floats stay 0.
    Insert(Curve(path, ClipProperty::Sprite, true), std::move(k));
    return *this;
}

}  // namespace ws
