#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace ws {

struct AnalyticsParameter {
    std::string name;
    std::string value;
    bool operator==(const AnalyticsParameter&) const = default;
};

// Named custom events with named text parameters. Nothing that names the player or the device
// goes in: the callers send only event names, counters and durations.
class Analytics {
public:
    virtual ~Analytics() = default;

    // The current service; without one set, one that drops every event.
    static Analytics* Current();
    // Null goes back to dropping events. The caller keeps ownership.
    static void SetCurrent(Analytics* a);

    virtual void CustomEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;

    // One event as the JSON line the desktop service writes: {"event":...,"parameters":{...}}.
    static std::string JsonLine(std::string_view name, const std::vector<AnalyticsParameter>& parameters);
};

class DroppingAnalytics : public Analytics {
public:
    void CustomEvent(std::string_view, const std::vector<AnalyticsParameter>&) override {}
};

// Appends each event as one JSON line to a file (analytics.jsonl in the data folder) and, when a
// collector address is given, posts the line there from a worker thread (a bounded queue; a
// failed post is logged and dropped, the file keeps the line).
class FileAnalytics : public Analytics {
public:
    explicit FileAnalytics(std::string path, std::string collector = {});
    ~FileAnalytics() override;
    FileAnalytics(const FileAnalytics&) = delete;
    FileAnalytics& operator=(const FileAnalytics&) = delete;

    void CustomEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;

    static constexpr size_t kMaxQueued = 64;
    static constexpr long kPostTimeoutSeconds = 5;
    // Posts finished (sent or failed) since start; tests wait on it.
    int postsEnded();
    void WaitForPosts(int count);

private:
    void Upload();

    std::string path_;
    std::string collector_;
    bool fileFailed_ = false;
    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> queue_;  // guarded by mutex_
    bool stopping_ = false;          // guarded by mutex_
    int ended_ = 0;                  // guarded by mutex_
};

// Keeps the events for tests to read.
class RecordingAnalytics : public Analytics {
public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };
    std::vector<Event> events;
    void CustomEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override {
        events.push_back({std::string(name), parameters});
    }
};

}  // namespace ws
