#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace ws {

// The persistent key-value store: SQLite file `preferences.sqlite3` in the data folder, one table
// prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value NOT NULL).
// Reads come from an in-memory cache; writes are visible at once and reach the file in one
// transaction per frame (Commit), so a crash loses at most the frame in flight.
class Preferences {
public:
    Preferences() = default;
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // Opens (creating) the database file. A damaged or foreign file is moved aside as
    // `<file>.damaged-<n>` with an error in the log and an empty store is started.
    // Returns false with `error` set when no usable store could be made (an unwritable folder, a
    // read-only file).
    // A file another program holds locked is waited for at most `lockWaitMs` here, never in a
    // frame: a commit that finds it busy later is simply retried on the next frame.
    bool Open(const std::string& path, std::string* error = nullptr);
    static constexpr int kDefaultLockWaitMs = 3000;
    void SetLockWait(int ms) { lockWaitMs_ = ms; }
    // An in-memory store with no file (tests, or when the folder is unusable).
    void OpenInMemory();
    void Close();  // commits first
    bool IsOpen() const;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, const std::string& defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Writes everything set since the last commit in one transaction. Cheap when nothing changed.
    // A failing commit keeps its writes for the next one (logged once); when the file or its folder
    // has vanished, both are made again and everything in memory is written into the new file.
    bool Commit();
    size_t PendingCount() const { return dirty_.size(); }

    // The store the game reads and writes (set by the engine at start-up).
    static Preferences* Current();
    static void SetCurrent(Preferences* prefs);

private:
    using Value = std::variant<int32_t, float, std::string>;
    struct Entry {
        Value value;
        bool dirty = false;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Cache = std::unordered_map<std::string, Entry, Hash, std::equal_to<>>;

    int lockWaitMs_ = kDefaultLockWaitMs;
    enum class OpenResult { Ok, Damaged, Failed };
    OpenResult OpenFile(std::string* reason);
    bool LoadAll(std::string* reason);
    bool Prepare(std::string* error);
    bool MoveAside(const std::string& reason, std::string* error);
    void RememberFile();
    bool FileGone() const;
    bool Remake();
    void Failing(const std::string& why);
    void CloseDb();
    const Value* Find(std::string_view key) const;
    Value& Touch(std::string_view key);
    bool Step(sqlite3_stmt* stmt);
    bool Write(const std::string& key, const Value& value);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* update_ = nullptr;  // same parameters as upsert_, for a key that keeps its type
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    std::string path_;
    bool inMemory_ = false;
    bool commitFailing_ = false;  // logs a failing commit once, not every frame
    uint64_t fileDevice_ = 0, fileInode_ = 0;  // the file opened: a new one at the path is not it
    Cache cache_;
    // Entries set since the last commit, in order, without repeats. Cache nodes stay put across
    // rehashing, so pointers are safe and a steady frame of rewrites allocates nothing.
    std::vector<Cache::value_type*> dirty_;
};

// Shorthands on the current store, as the game's screens use them. Before the engine sets one,
// they use an in-memory store, so values still hold for the run.
namespace Prefs {
int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0.0f);
std::string GetString(std::string_view key, const std::string& defaultValue = {});
bool HasKey(std::string_view key);
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
}  // namespace Prefs

}  // namespace ws
