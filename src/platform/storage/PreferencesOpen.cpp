// Opening, checking and loading the preferences file, and moving a damaged one aside.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"

namespace ws {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
    "CHECK (type IN ('int','float','string')), value NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kUpdate = "UPDATE prefs SET value = ?3 WHERE key = ?1 AND type = ?2";

bool IsDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// Runs a statement without parameters; `row` sees each result row.
template <typename Row>
int Query(sqlite3* db, const char* sql, Row&& row) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        row(stmt);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string Text(sqlite3_stmt* stmt, int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt, col))) : std::string();
}

// One row of PRAGMA table_info: name, declared type, not-null and key position.
std::string ColumnShape(sqlite3_stmt* s) {
    return Text(s, 1) + " " + Text(s, 2) + (sqlite3_column_int(s, 3) ? " notnull" : "") +
           (sqlite3_column_int(s, 5) ? " key" : "");
}

// The columns our own CREATE TABLE makes, read back the same way.
const std::string& OurColumns() {
    static const std::string columns = [] {
        std::string out;
        sqlite3* db = nullptr;
        if (sqlite3_open(":memory:", &db) == SQLITE_OK && sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK)
            Query(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* s) { out += ColumnShape(s) + ","; });
        sqlite3_close(db);
        return out;
    }();
    return columns;
}

}  // namespace

void Preferences::RememberFile() {
    struct stat st {};
    if (::stat(path_.c_str(), &st) == 0) {
        fileDevice_ = static_cast<uint64_t>(st.st_dev);
        fileInode_ = static_cast<uint64_t>(st.st_ino);
    }
}

bool Preferences::FileGone() const {
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR;
    return static_cast<uint64_t>(st.st_dev) != fileDevice_ || static_cast<uint64_t>(st.st_ino) != fileInode_;
}

// The file, or the whole data folder, went away while the game ran: make them again and write
// everything the store holds in memory into the new file. False (logged once) while that fails.
bool Preferences::Remake() {
    if (db_) Log::Error("Preferences: " + path_ + " has vanished; making it again");
    if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    CloseDb();
    const size_t slash = path_.rfind('/');
    if (slash != std::string::npos && slash > 0) Files::CreateDirs(path_.substr(0, slash));
    Cache kept;
    kept.swap(cache_);  // nodes move with the map, so the dirty list stays valid
    std::string reason;
    OpenResult result = OpenFile(&reason);
    if (result == OpenResult::Damaged && MoveAside(reason, nullptr)) result = OpenFile(&reason);
    cache_.swap(kept);  // what memory holds wins over whatever the path now holds
    if (result != OpenResult::Ok) {
        CloseDb();
        Failing(reason);
        return false;
    }
    RememberFile();
    for (auto& entry : dirty_) entry->second.dirty = false;
    dirty_.clear();
    for (auto& entry : cache_) {
        entry.second.dirty = true;
        dirty_.push_back(&entry);
    }
    return true;
}

Preferences::OpenResult Preferences::OpenFile(std::string* reason) {
    auto fail = [&](int rc) {
        *reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    };
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    // SQLite falls back to reading a file it may not write; every save of the run would be lost.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        *reason = "the file is read-only";
        return OpenResult::Failed;
    }
    // Another program may hold the file: wait for it here, at start, a bounded time.
    sqlite3_busy_timeout(db_, lockWaitMs_);

    std::string check;
    rc = Query(db_, "PRAGMA quick_check", [&](sqlite3_stmt* s) {
        if (check.empty()) check = Text(s, 0);
    });
    if (rc != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        *reason = "integrity check failed: " + check;
        return OpenResult::Damaged;
    }

    // The schema must be exactly ours: the one table (and its key index), its columns with their
    // types and constraints. Anything else (another table, a trigger, a view, a column of another
    // type) is a foreign file and is kept aside untouched.
    int tables = 0;
    std::string others;
    rc = Query(db_, "SELECT type, name FROM sqlite_master", [&](sqlite3_stmt* s) {
        const std::string type = Text(s, 0), name = Text(s, 1);
        if (type == "table") ++tables;
        const bool ours = (type == "table" && name == "prefs") || (type == "index" && name == "sqlite_autoindex_prefs_1");
        if (!ours && others.empty()) others = type + " " + name;
    });
    if (rc != SQLITE_OK) return fail(rc);
    std::string columns;
    rc = Query(db_, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* s) { columns += ColumnShape(s) + ","; });
    if (rc != SQLITE_OK) return fail(rc);
    if (columns.empty() && tables > 0) {
        *reason = "it is a database of something else (no prefs table)";
        return OpenResult::Damaged;
    }
    if (!columns.empty() && columns != OurColumns()) {
        *reason = "its prefs table has the columns " + columns.substr(0, columns.size() - 1);
        return OpenResult::Damaged;
    }
    if (!others.empty()) {
        *reason = "it holds more than the preferences (" + others + ")";
        return OpenResult::Damaged;
    }
    // Only now may the file change: a foreign one must be kept exactly as it was.
    // A new, empty file has nothing to lose yet: making it need not wait for the disk (a cut
    // power while it is made leaves a damaged file, which the next start puts aside).
    int pages = -1;
    rc = Query(db_, "PRAGMA page_count", [&](sqlite3_stmt* s) { pages = sqlite3_column_int(s, 0); });
    if (rc != SQLITE_OK) return fail(rc);
    if (pages == 0 && (rc = sqlite3_exec(db_, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);
    std::string mode;
    rc = Query(db_, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = Text(s, 0); });
    if (rc != SQLITE_OK) return fail(rc);
    if (mode != "wal") Log::Warning("Preferences: " + path_ + " runs in journal mode " + mode);
    // In WAL mode NORMAL keeps the file consistent always and loses nothing when the process dies;
    // only a power cut may drop the last frames.
    const auto normal = [&] { return sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr); };
    if (pages != 0 && (rc = normal()) != SQLITE_OK) return fail(rc);
    if ((rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    if (pages == 0 && (rc = normal()) != SQLITE_OK) return fail(rc);
    if (!Prepare(reason)) return OpenResult::Failed;
    if (!LoadAll(reason)) return OpenResult::Damaged;
    // A store that takes no write now would lose the whole run: prove one, then take it back.
    rc = sqlite3_exec(db_,
                      "BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs(key, type, value) VALUES(' probe', 'int', 0); "
                      "ROLLBACK",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        *reason = (rc & 0xff) == SQLITE_BUSY ? std::string("another program holds it locked")
                                             : std::string("it takes no writes (") + sqlite3_errmsg(db_) + ")";
        if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return OpenResult::Failed;
    }
    // From here on a frame never waits: a busy commit is retried on the next frame.
    sqlite3_busy_timeout(db_, 0);
    return OpenResult::Ok;
}

bool Preferences::Prepare(std::string* error) {
    const auto prep = [&](const char* sql, sqlite3_stmt** stmt) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) == SQLITE_OK;
    };
    if (prep("BEGIN", &begin_) && prep("COMMIT", &commit_) && prep(kUpsert, &upsert_) &&
        prep(kUpdate, &update_)) {
        return true;
    }
    *error = sqlite3_errmsg(db_);
    return false;
}

bool Preferences::LoadAll(std::string* reason) {
    cache_.clear();
    size_t skipped = 0;
    std::string firstSkipped;
    const int rc = Query(db_, "SELECT key, type, value FROM prefs", [&](sqlite3_stmt* s) {
        std::string key = Text(s, 0);
        const std::string type = Text(s, 1);
        const int stored = sqlite3_column_type(s, 2);
        Value value;
        if (type == "int" && stored == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(s, 2);
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                value = static_cast<int32_t>(v);
            } else {
                if (!skipped++) firstSkipped = key + " (int out of range)";
                return;
            }
        } else if (type == "float" && (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)) {
            value = static_cast<float>(sqlite3_column_double(s, 2));
        } else if (type == "float" && stored == SQLITE_TEXT && Text(s, 2) == "NaN") {
            value = std::numeric_limits<float>::quiet_NaN();
        } else if (type == "string" && stored != SQLITE_NULL) {
            value = Text(s, 2);
        } else {
            if (!skipped++) firstSkipped = key + " (type " + type + " with a value of another kind)";
            return;
        }
        cache_.insert_or_assign(std::move(key), Entry{std::move(value), false});
    });
    if (rc != SQLITE_OK) {
        cache_.clear();
        *reason = sqlite3_errmsg(db_);
        return false;
    }
    if (skipped) {
        Log::Warning("Preferences: ignored " + std::to_string(skipped) + " unreadable row(s) in " + path_ +
                     ", first " + firstSkipped);
    }
    return true;
}

bool Preferences::MoveAside(const std::string& reason, std::string* error) {
    if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    CloseDb();
    cache_.clear();
    std::string target;
    // Nothing damaged is ever deleted, so no copy may overwrite an older one: the next free number.
    for (uint64_t n = 1;; ++n) {
        target = path_ + ".damaged-" + std::to_string(n);
        if (!Files::Exists(target) && !Files::Exists(target + "-wal") && !Files::DirExists(target)) break;
    }
    if (::rename(path_.c_str(), target.c_str()) != 0) {
        if (error) {
            *error = "Cannot move the damaged preferences file " + path_ + " aside: " + std::strerror(errno);
        }
        Log::Error("Preferences: " + path_ + " is damaged (" + reason + ") and cannot be moved aside");
        return false;
    }
    // A leftover journal would be replayed into the fresh file; it belongs with the damaged one.
    for (const char* side : {"-wal", "-journal"}) {
        const std::string from = path_ + side;
        if (Files::Exists(from) && ::rename(from.c_str(), (target + side).c_str()) != 0) ::unlink(from.c_str());
    }
    ::unlink((path_ + "-shm").c_str());
    Log::Error("Preferences: " + path_ + " is damaged (" + reason + "); kept as " + target +
               ", starting with an empty store");
    return true;
}

void Preferences::CloseDb() {
    for (sqlite3_stmt** stmt : {&upsert_, &update_, &begin_, &commit_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

}  // namespace ws
