#include "platform/storage/Preferences.h"

#include <sqlite3.h>

#include <cmath>

#include "platform/core/Log.h"

namespace ws {
namespace {

Preferences* g_current = nullptr;

// The game never runs without a store: before the engine sets one, writes live for the run.
Preferences& Fallback() {
    static Preferences prefs;
    if (!prefs.IsOpen()) prefs.OpenInMemory();
    return prefs;
}

Preferences& Store() { return g_current ? *g_current : Fallback(); }

}  // namespace

Preferences::~Preferences() {
    Close();
    if (g_current == this) g_current = nullptr;
}

void Preferences::OpenInMemory() {
    Close();
    inMemory_ = true;
}

void Preferences::Close() {
    if (!Commit() && !dirty_.empty())
        Log::Error("Preferences: " + std::to_string(dirty_.size()) + " unsaved values lost on close (" + path_ + ")");
    CloseDb();
    commitFailing_ = false;
    inMemory_ = false;
    path_.clear();
    cache_.clear();
    dirty_.clear();
}

bool Preferences::IsOpen() const { return db_ != nullptr || inMemory_; }

const Preferences::Value* Preferences::Find(std::string_view key) const {
    const auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : &it->second.value;
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    const int32_t* i = v ? std::get_if<int32_t>(v) : nullptr;
    return i ? *i : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

std::string Preferences::GetString(std::string_view key, const std::string& defaultValue) const {
    const Value* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : defaultValue;
}

bool Preferences::HasKey(std::string_view key) const { return Find(key) != nullptr; }

Preferences::Value& Preferences::Touch(std::string_view key) {
    auto it = cache_.find(key);
    if (it == cache_.end()) it = cache_.try_emplace(std::string(key)).first;
    if (!it->second.dirty) {
        it->second.dirty = true;
        dirty_.push_back(&*it);
    }
    return it->second.value;
}

void Preferences::SetInt(std::string_view key, int value) { Touch(key) = int32_t{value}; }

void Preferences::SetFloat(std::string_view key, float value) { Touch(key) = value; }

void Preferences::SetString(std::string_view key, std::string_view value) {
    Value& v = Touch(key);
    // Reuse the old string's buffer: rewriting a key with a text of similar length costs no allocation.
    if (auto* s = std::get_if<std::string>(&v)) {
        s->assign(value);
    } else {
        v = std::string(value);
    }
}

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

void Preferences::Failing(const std::string& why) {
    if (!commitFailing_) Log::Error("Preferences: cannot save to " + path_ + ": " + why);
    commitFailing_ = true;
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

Preferences* Preferences::Current() { return g_current; }

void Preferences::SetCurrent(Preferences* prefs) { g_current = prefs; }

namespace Prefs {
int GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string GetString(std::string_view key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
bool HasKey(std::string_view key) { return Store().HasKey(key); }
void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
}  // namespace Prefs

}  // namespace ws
