#pragma once
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <variant>

namespace ws {

// One remote-settings document: flat keys with a bool, a whole number or a text.
struct RemoteSettingsDocument {
    using Value = std::variant<bool, int, std::string>;
    std::map<std::string, Value, std::less<>> values;

    // What a document may hold; a bigger one is refused as a whole.
    static constexpr size_t kMaxBytes = 64 * 1024;
    static constexpr size_t kMaxKeys = 256;
    static constexpr size_t kMaxKeyLength = 64;
    static constexpr size_t kMaxStringLength = 1024;

    // A JSON object of such values. Values of other kinds (fractions, lists, objects, null) and
    // whole numbers beyond 32 bits are left out. False with one line naming `source` when the
    // text is too big, not JSON, not an object, or has too many or too long keys or texts.
    static bool Parse(std::string_view text, const std::string& source, RemoteSettingsDocument* out,
                      std::string* error);
};

// Settings the game reads from its server: bool, int and text by key, each with a default that
// is returned until the fetch has delivered and for keys the document lacks (or holds with
// another type). Read on the main thread.
class RemoteSettings {
public:
    virtual ~RemoteSettings() = default;

    // The current service; without one set, one that always answers with the defaults.
    static RemoteSettings* Current();
    // Null goes back to the defaults-only service. The caller keeps ownership.
    static void SetCurrent(RemoteSettings* s);

    bool GetBool(std::string_view key, bool defaultValue);
    int GetInt(std::string_view key, int defaultValue);
    std::string GetString(std::string_view key, const std::string& defaultValue);

    // Whether the document has arrived (reads before that give the defaults).
    virtual bool delivered() = 0;

protected:
    // The delivered document, or null. Only called on the main thread.
    virtual const RemoteSettingsDocument* document() = 0;
};

// Answers every read with its default.
class DefaultRemoteSettings : public RemoteSettings {
public:
    bool delivered() override { return false; }

protected:
    const RemoteSettingsDocument* document() override { return nullptr; }
};

// Fetches the document once, on a worker thread, from a "file://" path or an "http://" or
// "https://" address (bounded in size and time); any other address, a failed fetch or a bad
// document logs one error and leaves the defaults in place.
class DesktopRemoteSettings : public RemoteSettings {
public:
    // waitForFetch: reads block until the fetch has ended (bounded), so that headless runs on the
    // virtual clock see the same values at the same frame every time.
    DesktopRemoteSettings(std::string address, bool waitForFetch);
    ~DesktopRemoteSettings() override;
    DesktopRemoteSettings(const DesktopRemoteSettings&) = delete;
    DesktopRemoteSettings& operator=(const DesktopRemoteSettings&) = delete;

    bool delivered() override;

    static constexpr long kTimeoutSeconds = 10;

protected:
    const RemoteSettingsDocument* document() override;

private:
    void Fetch();
    void Adopt();

    std::string address_;
    bool waitForFetch_;
    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;           // guarded by mutex_
    bool ok_ = false;             // guarded by mutex_
    std::string error_;           // guarded by mutex_
    RemoteSettingsDocument fetched_;  // guarded by mutex_ until adopted
    bool adopted_ = false;        // main thread only
    bool have_ = false;
    RemoteSettingsDocument doc_;
};

// Scriptable double: the test fills `next` and calls Deliver() when the fetch should "arrive".
class ScriptedRemoteSettings : public RemoteSettings {
public:
    RemoteSettingsDocument next;
    void Deliver() {
        doc_ = next;
        delivered_ = true;
    }
    void Set(const std::string& key, RemoteSettingsDocument::Value v) { next.values[key] = std::move(v); }
    bool delivered() override { return delivered_; }

protected:
    const RemoteSettingsDocument* document() override { return delivered_ ? &doc_ : nullptr; }

private:
    bool delivered_ = false;
    RemoteSettingsDocument doc_;
};

// Reads a small text from a "file://" path or an "http(s)://" address, at most `maxBytes`,
// within `timeoutSeconds`. False with a one-line reason.
bool FetchText(const std::string& address, size_t maxBytes, long timeoutSeconds, std::string* out,
               std::string* error);

}  // namespace ws
