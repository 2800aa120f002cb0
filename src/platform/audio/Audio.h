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
    // For the process's end: silences the mixer and frees its chunks but leaves the device open.
    // Closing it makes SDL's audio thread sleep two buffer lengths (46 ms in a window) for a
    // drain nobody hears; the thread ends with the process. SDL's own quit must then skip audio.
    static void ShutdownForExit();
    static bool leftOpenForExit();
    static bool deviceOpen();
    static constexpr int kChannels = 32;  // ~16 sources, each with room for one-shots on top
    static constexpr int kHeadlessSamples = 256;  // the headless device's buffer (dummy driver)
};

}  // namespace ws
