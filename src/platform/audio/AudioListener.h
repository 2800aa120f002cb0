#pragma once

namespace ws {

// The master volume and the global pause, for every source.
class AudioListener {
public:
    static void SetVolume(float volume);  // clamped to 0..1
    static float volume();
    // While paused nothing sounds and sources' time stands still.
    static void SetPause(bool paused);
    static bool paused();
    // Game seconds during which sound was not paused: what sources measure their clips against.
    static double Clock();
};

}  // namespace ws
