/*
 * Implements whole-file reading, replacing and deleting, and folder creation, on POSIX calls.
 * Write puts the bytes into a temporary neighbour, flushes it and renames it over the target, so a
 * reader sees either the old content or the new. Read checks the open descriptor rather than the
 * path, so the file it tested is the one it reads. No state is kept between calls.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/storage/DataFolder.h"

namespace ws::Files {
namespace {

void SetError(std::string* error, const std::string& what, const std::string& path, int err) {
    if (error) *error = what + " " + path + ": " + std::strerror(err);
}

// The folder part for Write: "a/b.txt" gives "a", "b.txt" gives "." and "/b.txt" gives "/".
std::string ParentOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            // A signal before any byte was written is no failure; the call is repeated.
            if (errno == EINTR) continue;
            return false;
        }
        // write may take only part of the data, so the loop goes on with the rest.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Makes the rename itself survive a power cut; failure here is not worth failing the write for.
void SyncDir(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// True for anything but a directory, devices and pipes included. stat follows links, so a link to
// nothing counts as absent.
bool Exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDirs(const std::string& path, int* err) {
    auto failed = [&](int e) {
        if (err) *err = e;
        return false;
    };
    if (path.empty()) return failed(ENOENT);
    if (DirExists(path)) return true;
    // Makes each ancestor in turn: "/a/b" tries "/a", then "/a/b". Starting at 1 skips the leading
    // slash, which would give an empty prefix.
    for (size_t pos = 1;; ++pos) {
        pos = path.find('/', pos);
        const std::string prefix = path.substr(0, pos);
        // The first refusal is the real cause (later calls would only say "no such file").
        if (!prefix.empty() && ::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return failed(errno);
        if (pos == std::string::npos) break;
    }
    // EEXIST was accepted above even when a plain file has the name, so the result is checked once
    // more.
    return DirExists(path) || failed(ENOTDIR);
}

std::optional<std::string> Read(const std::string& path, size_t maxBytes) {
    if (path.empty()) return std::nullopt;
    // Non-blocking, so a pipe given as a file cannot hang the open; only regular files are read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // The size is tested before anything is read, so an oversized file costs no memory.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<size_t>(n));
        if (bytes.size() > maxBytes) {  // it grew while being read
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return bytes;
}

bool Write(const std::string& path, std::string_view bytes, std::string* error) {
    if (path.empty() || path.back() == '/') {
        if (error) *error = "Cannot write a file without a name: \"" + path + "\"";
        return false;
    }
    if (DirExists(path)) {
        SetError(error, "Cannot write", path, EISDIR);
        return false;
    }
    const std::string dir = ParentOf(path);
    const size_t slash = path.find_last_of('/');
    // The temporary file shares the target's folder because rename cannot cross file systems. For
    // "a/b.txt" the name is "a/.b.txt.tmp-" plus six characters filled in by mkostemp.
    std::string temp = dir + "/." + path.substr(slash == std::string::npos ? 0 : slash + 1) + ".tmp-XXXXXX";
    // mkostemp creates the file readable by its owner alone, hence the change of mode that
    // follows.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        SetError(error, "Cannot create a temporary file in", dir, errno);
        return false;
    }
    ::fchmod(fd, 0644);
    // err keeps the first failure, and each later step but the close is skipped once it is set.
    // The fsync must come before the rename, or a power cut could leave the new name on incomplete
    // data.
    int err = 0;
    if (!WriteAll(fd, bytes)) err = errno;
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    // Runs even after a failure, so the descriptor is not leaked.
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        SetError(error, "Cannot write", path, err);
        return false;
    }
    SyncDir(dir);
    return true;
}

bool Delete(const std::string& path) {
    if (path.empty()) return false;
    if (::unlink(path.c_str()) == 0) return true;
    // ENOENT means that the file is already gone, which is the wanted state.
    return errno == ENOENT;
}

}  // namespace ws::Files
