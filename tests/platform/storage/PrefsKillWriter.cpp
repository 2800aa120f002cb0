// The kill test's child: writes frame after frame and reports each frame number on a pipe once its
// Commit has returned. Built as its own program (see storage.cmake); in the test binary it is empty.
#ifdef WS_PREFS_KILL_WRITER
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "PrefsKillFrames.h"
#include "platform/storage/Preferences.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <preferences file> <first frame> <report fd>\n", argv[0]);
        return 64;
    }
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive the test
    const auto first = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
    const int fd = std::atoi(argv[3]);
    ws::Preferences prefs;
    std::string error;
    if (!prefs.Open(argv[1], &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 3;
    }
    // Bounded so a lost parent cannot leave it writing forever.
    for (uint32_t f = first; f < first + 100000; ++f) {
        ws::killtest::WriteFrame(prefs, f);
        if (!prefs.Commit()) return 4;
        if (::write(fd, &f, sizeof f) != sizeof f) return 5;
    }
    return 0;
}
#endif
