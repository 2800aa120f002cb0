/*
 * Turns a fetched JSON text into typed key/value pairs and answers reads from them, giving the
 * caller's default when a key can't be served. DesktopRemoteSettings starts one worker thread that
 * fetches and parses, then publishes the result under mutex_; the reading thread takes it over in
 * Adopt(), which its reads reach through document(). After that hand-over the document is read
 * without a lock, as the worker no longer touches it.
 */
#include "platform/services/RemoteSettings.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>

#include "platform/core/Log.h"

namespace ws {

bool RemoteSettingsDocument::Parse(std::string_view text, const std::string& source, RemoteSettingsDocument* out,
                                   std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = source + ": " + why;
        return false;
    };
    if (text.size() > kMaxBytes) return fail("the document is larger than " + std::to_string(kMaxBytes) + " bytes");
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) return fail("not valid JSON");
    if (!root.is_object()) return fail("the top level must be an object");
    if (root.size() > kMaxKeys) return fail("more than " + std::to_string(kMaxKeys) + " keys");
    // Filled apart from *out, so a failure halfway through leaves the caller's document as it was.
    RemoteSettingsDocument next;
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string& key = it.key();
        if (key.empty() || key.size() > kMaxKeyLength) return fail("a key is empty or longer than " + std::to_string(kMaxKeyLength));
        const auto& v = it.value();
        if (v.is_boolean()) {
            next.values[key] = v.get<bool>();
        } else if (v.is_number_integer()) {
            // Unsigned values above INT64_MAX are stored apart by the reader: take the wide kind.
            if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) continue;
            // Negative numbers are judged here: -3000000000 is below INT32_MIN, so its key is
            // skipped while the rest of the document stays, whereas an overlong text refuses it
            // all.
            const int64_t wide = v.get<int64_t>();
            if (wide < INT32_MIN || wide > INT32_MAX) continue;
            next.values[key] = static_cast<int>(wide);
        } else if (v.is_string()) {
            const auto& s = v.get_ref<const std::string&>();
            if (s.size() > kMaxStringLength)
                return fail("key \"" + key + "\" holds a text longer than " + std::to_string(kMaxStringLength));
            next.values[key] = s;
        }
    }
    *out = std::move(next);
    return true;
}

namespace {
RemoteSettings* g_current = nullptr;

// A null document, an absent key and a value of another type all give null: an int 1 read as a
// bool yields the caller's default, not true.
template <class T>
const T* Lookup(const RemoteSettingsDocument* doc, std::string_view key) {
    if (!doc) return nullptr;
    auto it = doc->values.find(key);
    return it == doc->values.end() ? nullptr : std::get_if<T>(&it->second);
}
}  // namespace

RemoteSettings* RemoteSettings::Current() {
    static DefaultRemoteSettings defaults;
    return g_current ? g_current : &defaults;
}

void RemoteSettings::SetCurrent(RemoteSettings* s) { g_current = s; }

bool RemoteSettings::GetBool(std::string_view key, bool defaultValue) {
    const bool* v = Lookup<bool>(document(), key);
    return v ? *v : defaultValue;
}

int RemoteSettings::GetInt(std::string_view key, int defaultValue) {
    const int* v = Lookup<int>(document(), key);
    return v ? *v : defaultValue;
}

std::string RemoteSettings::GetString(std::string_view key, const std::string& defaultValue) {
    const std::string* v = Lookup<std::string>(document(), key);
    return v ? *v : defaultValue;
}

DesktopRemoteSettings::DesktopRemoteSettings(std::string address, bool waitForFetch)
    : address_(std::move(address)), waitForFetch_(waitForFetch) {
    if (address_.empty()) {
        done_ = true;
        return;
    }
    // Started in the body, once all members exist, because Fetch() uses mutex_ and ended_, which
    // are declared after worker_.
    worker_ = std::thread([this] { Fetch(); });
}

DesktopRemoteSettings::~DesktopRemoteSettings() {
    // Destroying a joinable std::thread ends the program, and Fetch() uses members, so destruction
    // waits for the fetch to finish.
    if (worker_.joinable()) worker_.join();
}

void DesktopRemoteSettings::Fetch() {
    std::string text, error;
    RemoteSettingsDocument doc;
    bool ok = FetchText(address_, RemoteSettingsDocument::kMaxBytes, kTimeoutSeconds, &text, &error) &&
              RemoteSettingsDocument::Parse(text, address_, &doc, &error);
    // The slow fetch ran on locals without the lock, so a read that doesn't wait is not held up by
    // the network.
    std::lock_guard lock(mutex_);
    ok_ = ok;
    error_ = std::move(error);
    fetched_ = std::move(doc);
    done_ = true;
    ended_.notify_all();
}

void DesktopRemoteSettings::Adopt() {
    if (adopted_) return;
    std::unique_lock lock(mutex_);
    // Waits at most 15 seconds, 5 more than the fetch limit; the predicate covers spurious
    // wake-ups and a fetch that ended before the wait.
    if (waitForFetch_)
        ended_.wait_for(lock, std::chrono::seconds(kTimeoutSeconds + 5), [this] { return done_; });
    // adopted_ stays false here, so a later read looks again.
    if (!done_) return;
    adopted_ = true;
    if (ok_) {
        doc_ = std::move(fetched_);
        have_ = true;
        Log::Info("Remote settings: " + std::to_string(doc_.values.size()) + " values from " + address_);
    } else if (!address_.empty()) {
        Log::Error("Remote settings: " + error_ + "; the defaults stay");
    }
}

bool DesktopRemoteSettings::delivered() {
    Adopt();
    return have_;
}

const RemoteSettingsDocument* DesktopRemoteSettings::document() {
    Adopt();
    return have_ ? &doc_ : nullptr;
}

}  // namespace ws
