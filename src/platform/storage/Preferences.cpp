/*
 * Keeps typed settings in a memory cache and tracks which entries changed since they were last
 * saved. Getters read only the cache, while setters go through Touch, which lists the entry in
 * dirty_ for saving. Open and OpenInMemory both begin with Close, so one object can be reused for
 * another file. The Prefs functions forward to the current store, or to an in-memory one when none
 * is set.
 */
#include "platform/storage/Preferences.h"

#include <cmath>

#include "platform/core/Log.h"

namespace ws {
namespace {

// Not owned: whoever calls SetCurrent keeps the object, and its destructor clears this pointer.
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
    // Closing comes first, so pending values still get their chance to be saved.
    Close();
    if (g_current == this) g_current = nullptr;
}

// The backend opens and reads the file (OpenFile), moves a damaged one aside (MoveAside).
bool Preferences::Open(const std::string& path, std::string* error) {
    Close();
    path_ = path;
    std::string reason;
    OpenResult result = OpenFile(&reason);
    if (result == OpenResult::Damaged) {
        if (!MoveAside(reason, error)) {
            path_.clear();
            return false;
        }
        // Tried once more after the damaged file was moved away; a second "damaged" falls into the
        // failure below.
        result = OpenFile(&reason);
    }
    if (result != OpenResult::Ok) {
        CloseDb();
        cache_.clear();
        if (error) *error = "Cannot open the preferences file " + path + ": " + reason;
        path_.clear();
        return false;
    }
    RememberFile();
    return true;
}

void Preferences::OpenInMemory() {
    Close();
    inMemory_ = true;
}

void Preferences::Close() {
    // Commit needs the path and the open database, so it runs before anything is reset.
    if (!Commit() && !dirty_.empty())
        Log::Error("Preferences: " + std::to_string(dirty_.size()) + " unsaved values lost on close (" + path_ + ")");
    CloseDb();
    commitFailing_ = false;
    inMemory_ = false;
    path_.clear();
    // dirty_ holds addresses of entries in cache_, so the two are emptied together.
    cache_.clear();
    dirty_.clear();
}

const Preferences::Value* Preferences::Find(std::string_view key) const {
    const auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : &it->second.value;
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    // A value stored under another type counts as absent: GetInt on a key set with SetFloat
    // returns the default, with no conversion.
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

// Finds or creates the entry, marks it changed and returns its value for the caller to overwrite.
// An entry is marked even if the new value equals the old one.
Preferences::Value& Preferences::Touch(std::string_view key) {
    auto it = cache_.find(key);
    if (it == cache_.end()) it = cache_.try_emplace(std::string(key)).first;
    // The flag keeps an entry from being listed twice: three sets of one key before a save add one
    // item to dirty_.
    if (!it->second.dirty) {
        it->second.dirty = true;
        // The address is kept, so an entry must neither move nor be erased while it is listed.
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

void Preferences::Failing(const std::string& why) {
    // Only the first failure of a series is logged, so repeated attempts to save do not flood the
    // log.
    if (!commitFailing_) Log::Error("Preferences: cannot save to " + path_ + ": " + why);
    commitFailing_ = true;
}

Preferences* Preferences::Current() { return g_current; }

void Preferences::SetCurrent(Preferences* prefs) { g_current = prefs; }

namespace Prefs {
// The store is looked up on each call, so a change through SetCurrent takes effect at once. Values
// written to the fallback are not carried over.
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
