#pragma once

namespace ws {

class Engine;

// Developer scene "Gallery.AdLocks": one item per kind of ad-gated lock (three videos, one video
// for the visit, one video for good, an interstitial for the visit, an interstitial for good).
// Each item counts its own taps on its label, so a script sees whether the lock lets it through.
inline constexpr const char* kAdLocksLabScene = "Gallery.AdLocks";

void RegisterAdLocksLab(Engine& engine);
void BuildAdLocksLabScene();

}  // namespace ws
