#pragma once
#include <string_view>

#include "platform/core/System.h"

namespace ws {

// What a grown-up chose in the parents' corner. Kept under keys of their own (older builds
// ignore them) and read at each scene start, when the scene's buttons, particles and sounds are
// adjusted before their first frame.
struct ParentSettings {
    bool calm = false;        // no breathing buttons, calmer particles, no shake, no flashing marks
    float sound = 1;          // effects volume, 0..1
    float music = 1;          // tunes' volume, 0..1
    bool vibration = true;
    bool bigTargets = false;  // every button takes touches over at least kMinTarget

    static constexpr std::string_view kCalmKey = "Parents_Calm";
    static constexpr std::string_view kSoundKey = "Parents_SoundVolume";
    static constexpr std::string_view kMusicKey = "Parents_MusicVolume";
    static constexpr std::string_view kVibrationKey = "Parents_Vibration";
    static constexpr std::string_view kBigTargetsKey = "Parents_BigTargets";
    static constexpr float kMinTarget = 160;  // canvas units
    static constexpr float kCalmRate = 0.5f, kCalmSpeed = 0.6f;

    // From the store; a switch other than 0 or 1 or a volume outside 0..1 (or not a number)
    // keeps its default.
    static ParentSettings Load();
    void Store() const;
    // As read at the last scene start (screens that flash or shake ask this).
    static const ParentSettings& Current();

    // The scene-start effects on the active scene.
    void Apply() const;
};

// Reads the settings and applies them each time a scene has been built.
class ParentSettingsSystem : public System {
public:
    void OnSceneSwitched() override;
};

}  // namespace ws
