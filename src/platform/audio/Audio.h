#pragma once
#include <string>

namespace ws {

// The sound device (SDL_mixer on the desktop, Web Audio in the browser). Without it (never opened, or no device) everything still runs:
// sources keep time on the game clock, they are just silent.
class Audio {
public:
    // Opens the mixer; headless uses SDL's dummy driver. False (with a warning) when no device
    // opens. Calling it again while open does nothing.
    static bool Init(bool headless);
    static void Shutdown();
    static bool deviceOpen();
    static constexpr int kChannels = 32;  // ~16 sources, each with room for one-shots on top
    static constexpr int kHeadlessSamples = 256;  // the headless device's buffer (dummy driver)
};

}  // namespace ws
