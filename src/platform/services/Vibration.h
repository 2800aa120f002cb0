#pragma once
#include <cstdint>

#include "platform/tween/Tween.h"

namespace ws {

// The device's vibration. Game code calls Vibration::Vibrate(); the program (or a test) may put
// another implementation in place with SetCurrent.
class Vibration {
public:
    virtual ~Vibration() = default;

    // One short buzz on the current implementation (the desktop one when none was set).
    static void Vibrate();
    static Vibration* Current();
    // Null goes back to the desktop implementation. The caller keeps ownership.
    static void SetCurrent(Vibration* v);

    virtual void Buzz() = 0;
};

// On the desktop: a rumble on the first haptic device, or, with none, a short shake of the main
// camera so the child still feels the "no". Either way one log line says which.
class DesktopVibration : public Vibration {
public:
    // useHaptics false skips the device probe (headless runs, tests of the shake).
    explicit DesktopVibration(bool useHaptics = true) : useHaptics_(useHaptics) {}
    ~DesktopVibration() override;

    void Buzz() override;

    static constexpr float kShakeOffset = 0.08f;   // world units
    static constexpr float kShakeStep = 0.035f;    // seconds per swing
    static constexpr int kShakeSwings = 6;         // even: the camera ends where it began
    static constexpr uint32_t kRumbleMs = 200;
    static constexpr float kRumbleStrength = 0.6f;

private:
    // The backend's part (sdl/ or web/ beside this file): a real buzz, false when there is none.
    bool OpenHaptic();
    bool Rumble();
    void ShakeView();

    bool useHaptics_;
    bool probed_ = false;
    bool initedSubsystem_ = false;
    void* haptic_ = nullptr;  // SDL_Haptic*
    Tween shake_;
};

// Counts buzzes instead of making them.
class CountingVibration : public Vibration {
public:
    int count = 0;
    void Buzz() override { ++count; }
};

}  // namespace ws
