#include <sqlite3.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"

namespace ws {

bool Preferences::IsOpen() const { return db_ != nullptr || inMemory_; }

bool Preferences::Step(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

namespace {

void Bind(sqlite3_stmt* stmt, const std::string& key, const std::variant<int32_t, float, std::string>& value) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const auto* iv = std::get_if<int32_t>(&value)) {
        sqlite3_bind_text(stmt, 2, "int", 3, SQLITE_STATIC);
        sqlite3_bind_int(stmt, 3, *iv);
    } else if (const auto* fv = std::get_if<float>(&value)) {
        // Widening is exact, so narrowing the REAL on load gives back the same float.
        // SQLite turns a NaN into NULL, so it is kept as text.
        sqlite3_bind_text(stmt, 2, "float", 5, SQLITE_STATIC);
        if (std::isnan(*fv)) {
            sqlite3_bind_text(stmt, 3, "NaN", 3, SQLITE_STATIC);
        } else {
            sqlite3_bind_double(stmt, 3, static_cast<double>(*fv));
        }
    } else {
        const auto& sv = std::get<std::string>(value);
        sqlite3_bind_text(stmt, 2, "string", 6, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 3, sv.data(), static_cast<int>(sv.size()), SQLITE_STATIC);
    }
}

}  // namespace

// SQLite checks the type column's CHECK on every upsert, at a cost of several allocations per row;
// an UPDATE that leaves the type alone skips it, so a key that keeps its type goes that way.
bool Preferences::Write(const std::string& key, const Value& value) {
    Bind(update_, key, value);
    const bool updated = Step(update_) && sqlite3_changes(db_) > 0;
    sqlite3_clear_bindings(update_);
    if (updated) return true;
    Bind(upsert_, key, value);
    const bool ok = Step(upsert_);
    sqlite3_clear_bindings(upsert_);
    return ok;
}

bool Preferences::Commit() {
    if (dirty_.empty()) return true;
    if (!db_ && path_.empty()) {  // in memory, or never opened: nothing to save to
        for (auto* entry : dirty_) entry->second.dirty = false;
        dirty_.clear();
        return true;
    }
    // Writing on into a file that was deleted would look like success and save nothing.
    if ((!db_ || FileGone()) && !Remake()) return false;
    bool ok = Step(begin_);
    for (size_t i = 0; ok && i < dirty_.size(); ++i) ok = Write(dirty_[i]->first, dirty_[i]->second.value);
    if (ok) ok = Step(commit_);
    if (!ok) {
        // Keep the writes pending: the next frame tries again (a reader may hold a lock, the disk
        // may be full).
        const std::string why = sqlite3_errmsg(db_);
        if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        Failing(why);
        return false;
    }
    if (commitFailing_) Log::Info("Preferences: saving to " + path_ + " works again");
    commitFailing_ = false;
    for (auto* entry : dirty_) entry->second.dirty = false;
    dirty_.clear();
    return true;
}

}  // namespace ws
