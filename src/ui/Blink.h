#pragma once

namespace ws::blink {

// Shared timing of the blinking eyes: the gap before a blink, and how long the eye stays shut.
inline constexpr float kGapMin = 0.7f, kGapMax = 2.0f;
inline constexpr float kShutMin = 0.1f, kShutMax = 0.5f;

}  // namespace ws::blink
