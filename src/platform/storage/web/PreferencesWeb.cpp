#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include <emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/web/StoreCommits.h"

// The browser's store: the same typed values in a JSON file of the data folder, which the page
// keeps in IndexedDB. Each commit rewrites the file whole (it is small). Copying the folder to
// IndexedDB takes a while and a closing tab may cut it short, so every commit also leaves the
// document in the page's local storage, which is written at once; each carries a commit number
// and the later of the two wins at the next start.
EM_JS(char*, ws_mirror_read, (const char* path), {
    var t = null;
    try {
        t = localStorage.getItem('salon:' + UTF8ToString(path));
    } catch (e) {
    }
    if (t === null) return 0;
    var n = lengthBytesUTF8(t) + 1;
    var p = _malloc(n);
    stringToUTF8(t, p, n);
    return p;
});

namespace ws {
namespace {

constexpr size_t kMaxStoreBytes = size_t{2} << 20;  // local storage holds about 5 MB
uint64_t g_commits = 0;
int64_t g_sequence = 0;  // the number of the store's last commit

void MirrorWrite(const std::string& path, const std::string& text) {
    EM_ASM(
        {
            try {
                localStorage.setItem('salon:' + UTF8ToString($0), UTF8ToString($1));
            } catch (e) {
                console.warn('salon: the store could not be mirrored: ' + e);
            }
        },
        path.c_str(), text.c_str());
}

std::string MirrorRead(const std::string& path) {
    char* text = ws_mirror_read(path.c_str());
    if (!text) return {};
    std::string out(text);
    std::free(text);
    return out;
}

// The document's commit number; -1 when it is not a store document.
int64_t Sequence(const nlohmann::json& doc) {
    if (!doc.is_object() || !doc.contains("prefs") || !doc["prefs"].is_object()) return -1;
    if (!doc.contains("seq")) return 0;
    return doc["seq"].is_number_integer() ? std::max<int64_t>(0, doc["seq"].get<int64_t>()) : -1;
}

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

using Values = std::vector<std::pair<std::string, std::variant<int32_t, float, std::string>>>;

bool ReadDocument(const nlohmann::json& doc, Values& out, std::string* reason) {
    out.clear();
    for (const auto& [key, value] : doc["prefs"].items()) {
        std::variant<int32_t, float, std::string> v;
        if (!FromJson(value, v)) {
            *reason = "the value of \"" + key + "\" is damaged";
            return false;
        }
        out.emplace_back(key, std::move(v));
    }
    return true;
}

}  // namespace

uint64_t web::StoreCommits() { return g_commits; }

bool Preferences::IsOpen() const { return !path_.empty() || inMemory_; }

void Preferences::CloseDb() {}
void Preferences::RememberFile() {}
bool Preferences::FileGone() const { return false; }

Preferences::OpenResult Preferences::OpenFile(std::string* reason) {
    cache_.clear();
    if (!Files::Exists(path_)) {
        // Made now, so an unwritable folder is a set-up error and not a silent loss later.
        std::string err;
        if (!Files::Write(path_, "{\"seq\":0,\"prefs\":{}}", &err)) {
            *reason = err;
            return OpenResult::Failed;
        }
        return LoadAll(reason) ? OpenResult::Ok : OpenResult::Failed;
    }
    auto bytes = Files::Read(path_, kMaxStoreBytes);
    if (!bytes) {
        *reason = "unreadable, or larger than 8 MiB";
        return OpenResult::Damaged;
    }
    return LoadAll(reason) ? OpenResult::Ok : OpenResult::Damaged;
}

bool Preferences::LoadAll(std::string* reason) {
    cache_.clear();
    auto bytes = Files::Read(path_, kMaxStoreBytes);
    nlohmann::json doc = nlohmann::json::parse(bytes ? *bytes : std::string(), nullptr, false);
    Values values;
    if (doc.is_discarded() || Sequence(doc) < 0 || !ReadDocument(doc, values, reason)) {
        if (reason->empty()) *reason = "not a preferences document";
        return false;
    }
    g_sequence = Sequence(doc);
    // A later commit than the file's may be waiting in local storage.
    nlohmann::json mirror = nlohmann::json::parse(MirrorRead(path_), nullptr, false);
    Values newer;
    std::string ignored;
    if (!mirror.is_discarded() && Sequence(mirror) > g_sequence && ReadDocument(mirror, newer, &ignored)) {
        values = std::move(newer);
        g_sequence = Sequence(mirror);
    }
    for (auto& [key, v] : values) cache_[key] = Entry{std::move(v), false};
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
    const std::string text = nlohmann::json{{"seq", g_sequence + 1}, {"prefs", prefs}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string err;
    if (!Files::Write(path_, text, &err)) {
        Failing(err);  // kept pending: the next frame tries again
        return false;
    }
    ++g_sequence;
    MirrorWrite(path_, text);
    if (commitFailing_) Log::Info("Preferences: saving to " + path_ + " works again");
    commitFailing_ = false;
    for (auto* entry : dirty_) entry->second.dirty = false;
    dirty_.clear();
    ++g_commits;
    return true;
}

}  // namespace ws
