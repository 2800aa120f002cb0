#include <spawn.h>

#include <cerrno>

// A page starts no programs. The desktop's launchers (a file manager, a browser) are never put in
// place here; this keeps them linkable and failing cleanly should one be reached.
extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[]) {
    return ENOSYS;
}
