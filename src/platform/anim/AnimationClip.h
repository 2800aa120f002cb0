#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ws {

struct Sprite;

enum class ClipProperty {
    Position,   // local position (x, y, z)
    RotationZ,  // local Euler z in degrees
    Scale,      // local scale (x, y, z)
    Color,      // colour of the sprite renderer or UI graphic on the target
    Sprite,     // picture of the sprite renderer or UI image on the target (always stepped)
};

struct Keyframe {
    float time = 0;
    float value[4] = {};
    std::shared_ptr<ws::Sprite> sprite;
};

// One animated property of the animator's object ("" path) or of a descendant ("Eyes/Left").
struct ClipCurve {
    std::string path;
    ClipProperty property = ClipProperty::Position;
    bool stepped = false;  // hold each key until the next instead of interpolating
    std::vector<Keyframe> keys;  // by time

    // Value at `time` into out (as many floats as the property has); the key in force for
    // stepped curves and sprites is returned (null with no keys).
    const Keyframe* Sample(float time, float out[4]) const;
};

// A keyframed animation. Its length is the last key's time unless set.
class AnimationClip {
public:
    explicit AnimationClip(std::string name = {}, bool loop = true) : name(std::move(name)), loop(loop) {}

    std::string name;
    bool loop = true;
    float lengthOverride = 0;
    std::vector<ClipCurve> curves;

    float length() const;
    ClipCurve& Curve(const std::string& path, ClipProperty property, bool stepped = false);
    // Key builders; keys may be added in any order.
    AnimationClip& Key(const std::string& path, ClipProperty property, float time, Vec3 v);
    AnimationClip& Key(const std::string& path, ClipProperty property, float time, float v);
    AnimationClip& Key(const std::string& path, float time, Color c);
    AnimationClip& Key(const std::string& path, float time, std::shared_ptr<ws::Sprite> sprite);

private:
    ClipCurve& Insert(ClipCurve& c, Keyframe k);
};

}  // namespace ws
