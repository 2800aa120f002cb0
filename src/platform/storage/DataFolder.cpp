/*
 * Chooses, tests and remembers the folder for the game's data, and builds paths inside it.
 * DefaultPath only proposes a place and Prepare only creates and probes one; neither changes the
 * stored root. SetRoot does that, and until then PathOf returns an empty string.
 */
#include "platform/storage/DataFolder.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace ws {
namespace {

// A local static is built on first use, so it is ready even for code that runs during static
// initialisation.
std::string& RootStorage() {
    static std::string root;
    return root;
}

std::string HomeDir() {
    // An empty HOME counts as unset; next come the password entry and finally the current
    // directory.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return ".";
}

}  // namespace

std::string DataFolder::DefaultPath() {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return std::string(xdg) + "/whisker-salon";
    }
    return HomeDir() + "/.local/share/whisker-salon";
}

bool DataFolder::Prepare(const std::string& root, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "The data folder " + root + " cannot be used: " + why;
        return false;
    };
    if (root.empty()) return fail("no folder given");
    int err = 0;
    if (!Files::CreateDirs(root, &err)) {
        // Files::Exists is false for directories, so true here means that something else occupies
        // the name.
        if (Files::Exists(root)) return fail("it is a file, not a folder");
        return fail(std::strerror(err));
    }
    // access() says yes to root on a read-only mount; only a real file proves the folder writable.
    std::string probe = root + "/.write-probe-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return fail(std::string("it is not writable (") + std::strerror(errno) + ")");
    // Creating a file can succeed on a full disk, so two bytes are really written.
    const bool wrote = ::write(fd, "ok", 2) == 2;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!wrote) return fail("it is not writable (the disk may be full)");
    return true;
}

const std::string& DataFolder::Root() { return RootStorage(); }

void DataFolder::SetRoot(std::string root) {
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    RootStorage() = std::move(root);
}

// Rebuilds the path part by part: with root "/d", "a//./b" becomes "/d/a/b", and an empty relative
// path gives the root itself.
std::string DataFolder::PathOf(std::string_view relative) {
    const std::string& root = Root();
    // A NUL would cut the path short in the C calls that use it later.
    if (root.empty() || relative.find('\0') != std::string_view::npos) return {};
    if (!relative.empty() && relative.front() == '/') return {};
    std::string out = root;
    while (!relative.empty()) {
        const size_t slash = relative.find('/');
        const std::string_view part = relative.substr(0, slash);
        relative = slash == std::string_view::npos ? std::string_view{} : relative.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        // Refused wherever it stands, even in "a/../b", which would stay inside.
        if (part == "..") return {};
        // Only a root of "/" already ends in a slash here.
        if (out.back() != '/') out += '/';
        out += part;
    }
    return out;
}

}  // namespace ws
