/*
 * Supplies real seconds from a steady clock and reads the frame times kept by the current engine.
 * The Time getters advance nothing themselves; the engine's time state has to be up to date before
 * they are called.
 */
#include "platform/core/Time.h"

#include <chrono>
#include <ctime>

#include "platform/core/Engine.h"

namespace ws {

static int64_t SteadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

RealClock::RealClock() : start_(SteadyNanos()) {}
// Subtracted as integers first, so a large clock reading costs no precision.
double RealClock::Now() { return static_cast<double>(SteadyNanos() - start_) * 1e-9; }

float Time::deltaTime() {
    const auto& t = Engine::Current().timeState();
    return t.inFixed ? fixedDeltaTime : t.delta;
}
float Time::unscaledDeltaTime() { return Engine::Current().timeState().delta; }
float Time::time() { return static_cast<float>(Engine::Current().timeState().time); }
double Time::timeAsDouble() { return Engine::Current().timeState().time; }
float Time::fixedTime() { return static_cast<float>(Engine::Current().timeState().fixedTime); }
int Time::frameCount() { return Engine::Current().timeState().frame; }
bool Time::inFixedTimeStep() { return Engine::Current().timeState().inFixed; }

int64_t Time::localEpochSeconds() {
    const auto& t = Engine::Current().timeState();
    // The cast drops the fraction of a second: 59.9 s of game time adds 59.
    if (t.fixedEpochStart) return *t.fixedEpochStart + static_cast<int64_t>(t.time);
    // The zone's offset added, so that breaking the number down as UTC gives the local clock.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    if (!localtime_r(&now, &local)) return static_cast<int64_t>(now);
    // tm_gmtoff is in seconds east of UTC, so a zone two hours ahead adds 7200.
    return static_cast<int64_t>(now) + local.tm_gmtoff;
}

}  // namespace ws
