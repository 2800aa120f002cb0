#pragma once

namespace ws {

// Where the game runs, for the few choices that depend on it (the rate page).
enum class RuntimePlatform { LinuxPlayer, Android, WindowsEditor, OSXEditor, WebGL };

// The application as a whole.
class Application {
public:
    // Leaves through the normal quit: the frame in progress ends, the active scene's objects are
    // disabled and destroyed, the store commits, and the program exits with status 0.
    static void Quit();
    static RuntimePlatform platform();
    // A backend (or a test) says where it runs; the desktop build is LinuxPlayer.
    static void SetPlatform(RuntimePlatform p);
};

}  // namespace ws
