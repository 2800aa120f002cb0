#pragma once

namespace ws {
// Parses the command line, sets up the platform and plays: a window, or a script headless.
int RunProgram(int argc, char** argv);
}  // namespace ws
