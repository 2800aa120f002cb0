#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"

// The browser's store: the same typed values in a JSON file of the data folder, which the page
// keeps in IndexedDB. Each commit rewrites the file whole (it is small) through a rename, so the
// file on record is always one complete frame's state.
namespace ws {
namespace {

constexpr size_t kMaxStoreBytes = size_t{8} << 20;

nlohmann::json ToJson(const std::variant<int32_t, float, std::string>& v) {
    if (const auto* i = std::get_if<int32_t>(&v)) return {{"type", "int"}, {"value", *i}};
    if (const auto* f = std::get_if<float>(&v)) {
        // JSON has no NaN or infinity: those, and every float, go as shortest exact text.
        return {{"type", "float"}, {"value", ShortestText(static_cast<double>(*f))}};
    }
    return {{"type", "string"}, {"value", std::get<std::string>(v)}};
}

bool FromJson(const nlohmann::json& j, std::variant<int32_t, float, std::string>& out) {
    if (!j.is_object() || !j.contains("type") || !j.contains("value") || !j["type"].is_string()) return false;
    const std::string type = j["type"].get<std::string>();
    const auto& v = j["value"];
    if (type == "int" && v.is_number_integer()) {
        const auto n = v.get<int64_t>();
        if (n < INT32_MIN || n > INT32_MAX) return false;
        out = static_cast<int32_t>(n);
        return true;
    }
    if (type == "float" && v.is_string()) {
        const std::string t = v.get<std::string>();
        double d = 0;
        if (t == "nan" || t == "-nan" || t == "NaN") d = std::nan("");
        else if (!ParseDouble(t, d)) return false;
        out = static_cast<float>(d);
        return true;
    }
    if (type == "string" && v.is_string()) {
        out = v.get<std::string>();
        return true;
    }
    return false;
}

}  // namespace

bool Preferences::IsOpen() const { return !path_.empty() || inMemory_; }

void Preferences::CloseDb() {}
void Preferences::RememberFile() {}
bool Preferences::FileGone() const { return false; }

Preferences::OpenResult Preferences::OpenFile(std::string* reason) {
    cache_.clear();
    if (!Files::Exists(path_)) {
        // Made now, so an unwritable folder is a set-up error and not a silent loss later.
        std::string err;
        if (!Files::Write(path_, "{\"prefs\":{}}", &err)) {
            *reason = err;
            return OpenResult::Failed;
        }
        return OpenResult::Ok;
    }
    auto bytes = Files::Read(path_, kMaxStoreBytes);
    if (!bytes) {
        *reason = "unreadable, or larger than 8 MiB";
        return OpenResult::Damaged;
    }
    return LoadAll(reason) ? OpenResult::Ok : OpenResult::Damaged;
}

bool Preferences::LoadAll(std::string* reason) {
    auto bytes = Files::Read(path_, kMaxStoreBytes);
    nlohmann::json doc = nlohmann::json::parse(bytes ? *bytes : std::string(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("prefs") || !doc["prefs"].is_object()) {
        *reason = "not a preferences document";
        return false;
    }
    for (const auto& [key, value] : doc["prefs"].items()) {
        Value v;
        if (!FromJson(value, v)) {
            cache_.clear();
            *reason = "the value of \"" + key + "\" is damaged";
            return false;
        }
        cache_[key] = Entry{std::move(v), false};
    }
    return true;
}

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
        result = OpenFile(&reason);
    }
    if (result != OpenResult::Ok) {
        cache_.clear();
        if (error) *error = "Cannot open the preferences file " + path + ": " + reason;
        path_.clear();
        return false;
    }
    return true;
}

bool Preferences::MoveAside(const std::string& reason, std::string* error) {
    cache_.clear();
    std::string target;
    // Nothing damaged is ever deleted, so no copy may overwrite an older one: the next free number.
    for (uint64_t n = 1;; ++n) {
        target = path_ + ".damaged-" + std::to_string(n);
        if (!Files::Exists(target) && !Files::DirExists(target)) break;
    }
    if (std::rename(path_.c_str(), target.c_str()) != 0) {
        if (error) *error = "Cannot move the damaged preferences file " + path_ + " aside: " + std::strerror(errno);
        Log::Error("Preferences: " + path_ + " is damaged (" + reason + ") and cannot be moved aside");
        return false;
    }
    Log::Error("Preferences: " + path_ + " is damaged (" + reason + "); kept as " + target +
               ", starting with an empty store");
    return true;
}

bool Preferences::Commit() {
    if (dirty_.empty()) return true;
    if (path_.empty()) {  // in memory, or never opened: nothing to save to
        for (auto* entry : dirty_) entry->second.dirty = false;
        dirty_.clear();
        return true;
    }
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& [key, entry] : cache_) prefs[key] = ToJson(entry.value);
    // A string that is not UTF-8 cannot be JSON text: its bad bytes are written as U+FFFD.
    const std::string text = nlohmann::json{{"prefs", prefs}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string err;
    if (!Files::Write(path_, text, &err)) {
        Failing(err);  // kept pending: the next frame tries again
        return false;
    }
    if (commitFailing_) Log::Info("Preferences: saving to " + path_ + " works again");
    commitFailing_ = false;
    for (auto* entry : dirty_) entry->second.dirty = false;
    dirty_.clear();
    return true;
}

}  // namespace ws
