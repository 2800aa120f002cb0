#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ws {

// Opens web pages in the player's browser. Game code calls UrlOpener::Open(); the program puts
// the desktop implementation in place for a window run. Until then (headless runs, tests) the
// built-in one only logs, so nothing a test does can start a browser or send a packet.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // Checks `url` and hands it to the current implementation. False, with one log line saying
    // why, when the address is refused or could not be handed over.
    static bool Open(std::string_view url);
    static UrlOpener* Current();
    // Null goes back to the built-in logging one. The caller keeps ownership.
    static void SetCurrent(UrlOpener* o);

    // Only absolute http:// and https:// addresses with a host, at most kMaxLength characters,
    // made of the characters an address may hold (anything else must come percent-encoded).
    static bool Acceptable(std::string_view url, std::string* why = nullptr);
    // Percent-encodes a query value: everything but letters, digits and "-._~".
    static std::string EncodeQueryValue(std::string_view value);
    // The store's app-details page of an application: the settings' prefix (ending in "id=")
    // followed by the encoded id.
    static std::string StorePage(std::string_view prefix, std::string_view appId);

    static constexpr size_t kMaxLength = 2048;

protected:
    // `url` has passed Acceptable.
    virtual bool Launch(const std::string& url) = 0;
};

// Logs the address and opens nothing: the default outside a window run.
class LoggingUrlOpener : public UrlOpener {
protected:
    bool Launch(const std::string& url) override;
};

// The desktop's browser through xdg-open, started directly with the address as its only
// argument (no shell in between). Finished children are reaped on the next open and at exit.
class DesktopUrlOpener : public UrlOpener {
public:
    explicit DesktopUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~DesktopUrlOpener() override;

protected:
    bool Launch(const std::string& url) override;

private:
    void Reap();
    std::string program_;
    std::vector<int> children_;  // pids not reaped yet
};

// Records what would have been opened.
class RecordingUrlOpener : public UrlOpener {
public:
    std::vector<std::string> opened;

protected:
    bool Launch(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

}  // namespace ws
