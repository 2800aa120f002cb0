#pragma once
#include <cstdint>

namespace ws {

// A source of seconds. Read once per frame.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() = 0;
};

// Real seconds since construction.
class RealClock : public Clock {
public:
    RealClock();
    double Now() override;

private:
    int64_t start_;
};

// 1/60 s per read: headless runs and tests see the same frames every time.
class VirtualClock : public Clock {
public:
    explicit VirtualClock(double step = 1.0 / 60.0) : step_(step) {}
    double Now() override {
        ++reads_;
        return static_cast<double>(reads_) * step_;  // no drift from repeated sums
    }

private:
    double step_;
    int64_t reads_ = 0;
};

// Frame time as the game reads it.
struct Time {
    static constexpr float fixedDeltaTime = 0.02f;
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    static float deltaTime();       // this frame's delta, clamped; fixedDeltaTime inside fixed steps
    static float unscaledDeltaTime();
    static float time();            // game seconds since start (frame start)
    static double timeAsDouble();
    static float fixedTime();
    static int frameCount();
    static bool inFixedTimeStep();
    // Local wall-clock time as seconds since the Unix epoch (broken down as UTC it reads as the
    // local date and time): the real clock, or, headless, the start date given on the command
    // line advanced by game time.
    static int64_t localEpochSeconds();
};

}  // namespace ws
