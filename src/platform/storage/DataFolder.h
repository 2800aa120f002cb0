#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ws {

// The per-user folder the game writes into: $XDG_DATA_HOME/whisker-salon (or
// ~/.local/share/whisker-salon), or the folder given with --data-dir.
class DataFolder {
public:
    static std::string DefaultPath();

    // Creates the folder and checks it can be written. False with a message naming the folder otherwise.
    static bool Prepare(const std::string& root, std::string* error);

    // The process-wide folder (set at start-up).
    static const std::string& Root();
    static void SetRoot(std::string root);
    // Root joined with a relative path; a path that would leave the folder ("..", absolute) yields "".
    static std::string PathOf(std::string_view relative);
};

// Whole-file helpers. Writes are atomic: a temporary file beside the target, then a rename.
namespace Files {
bool Exists(const std::string& path);
bool DirExists(const std::string& path);
// Like mkdir -p; true when it exists afterwards, else the failing call's errno in `err`.
bool CreateDirs(const std::string& path, int* err = nullptr);
// A regular file's bytes; nothing for a folder, a device, a pipe, or a file over `maxBytes`.
inline constexpr size_t kMaxReadBytes = size_t{64} << 20;
std::optional<std::string> Read(const std::string& path, size_t maxBytes = kMaxReadBytes);
bool Write(const std::string& path, std::string_view bytes, std::string* error = nullptr);
bool Delete(const std::string& path);  // true when no file is left there (already gone counts); never a folder
}  // namespace Files

}  // namespace ws
