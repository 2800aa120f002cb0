/*
 * Turns named events into JSON lines, appends them to a file and, when a collector address is set,
 * hands the same line to one worker thread that posts it. The calling thread writes the file
 * itself in CustomEvent, while Upload takes lines off the queue and posts them with the mutex
 * released. One mutex guards the queue, the stop flag and the count of ended posts, and one
 * condition variable serves both the worker and whoever waits for that count.
 */
#include "platform/services/Analytics.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>

#include "platform/core/Log.h"
#include "platform/services/AnalyticsPost.h"

namespace ws {

namespace {
Analytics* g_current = nullptr;

}  // namespace

Analytics* Analytics::Current() {
    static DroppingAnalytics dropping;
    return g_current ? g_current : &dropping;
}

void Analytics::SetCurrent(Analytics* a) { g_current = a; }

std::string Analytics::JsonLine(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json line;
    line["event"] = std::string(name);
    line["parameters"] = nlohmann::ordered_json::object();
    // A repeated name overwrites the earlier value: a=1 then a=2 gives {"a":"2"}.
    for (const auto& p : parameters) line["parameters"][p.name] = p.value;
    // Texts that are not UTF-8 are written with replacement characters, never refused.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

FileAnalytics::FileAnalytics(std::string path, std::string collector)
    : path_(std::move(path)), collector_(std::move(collector)) {
    // Started in the body, not in the initialiser list: worker_ is declared before mutex_, wake_
    // and queue_, which the thread uses at once.
    if (!collector_.empty()) worker_ = std::thread([this] { Upload(); });
}

FileAnalytics::~FileAnalytics() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Waits for a post in progress to end; Upload sees stopping_ only between posts.
    if (worker_.joinable()) worker_.join();
}

void FileAnalytics::CustomEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    const std::string line = JsonLine(name, parameters);
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path_.c_str(), "ab"), &std::fclose);
    const bool written = f && std::fputs((line + "\n").c_str(), f.get()) >= 0 && std::fflush(f.get()) == 0;
    if (!written && !fileFailed_) {
        fileFailed_ = true;  // once: a full disk should not fill the log as well
        Log::Error("Analytics: cannot write " + path_);
    }
    if (collector_.empty()) return;
    {
        std::lock_guard lock(mutex_);
        // The line being posted has already left the queue, so it does not count towards the
        // limit.
        if (queue_.size() >= kMaxQueued) {
            Log::Warning("Analytics: the collector is behind, an event is only in the file");
            return;
        }
        queue_.push_back(line);
    }
    // Wakes all, because a thread in WaitForPosts may be sleeping on the same condition variable
    // and could swallow a single wake.
    wake_.notify_all();
}

void FileAnalytics::Upload() {
    for (;;) {
        std::string line;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Leaving drops what is still queued: the file has it, and a dead collector must not
            // hold up the quit.
            if (stopping_) return;
            line = std::move(queue_.front());
            queue_.pop_front();
        }
        std::string error;
        if (!PostAnalyticsLine(collector_, line, &error)) Log::Warning("Analytics: post to " + collector_ + " failed: " + error);
        {
            std::lock_guard lock(mutex_);
            ++ended_;
        }
        wake_.notify_all();
    }
}

int FileAnalytics::postsEnded() {
    std::lock_guard lock(mutex_);
    return ended_;
}

void FileAnalytics::WaitForPosts(int count) {
    std::unique_lock lock(mutex_);
    // Gives up after 5 * 2 = 10 seconds without telling the caller; postsEnded() shows whether the
    // count was reached.
    wake_.wait_for(lock, std::chrono::seconds(kPostTimeoutSeconds * 2), [&] { return ended_ >= count; });
}

}  // namespace ws
