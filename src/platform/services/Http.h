#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace ws {

// One GET: filled in on a worker thread, read on the main thread once isDone().
class HttpRequest {
public:
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    // Main thread. A client that waits for results (headless runs) blocks here until the
    // transfer has ended, so every run sees the answer on the same frame.
    bool isDone();
    // Valid once done: empty on success, else why it failed ("404 Not Found", "timed out", ...).
    const std::string& error() const { return error_; }
    // The body, whatever it holds (text or bytes).
    const std::string& text() const { return body_; }

    // Worker side.
    void Finish(std::string body, std::string error);

private:
    friend class Http;
    std::string url_;
    std::string body_;
    std::string error_;
    bool waitForResult_ = false;
    double waitLimitSeconds_ = 0;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool done_ = false;
};

// HTTP GET for the game: http://, https:// and file:// addresses, bounded in size and time.
class Http {
public:
    virtual ~Http() = default;

    // Starts a GET on the current client. An address the client may not fetch ends at once
    // with an error.
    static std::shared_ptr<HttpRequest> Get(const std::string& url);
    static Http* Current();
    // Null goes back to the built-in client (curl, default bounds). The caller keeps ownership.
    static void SetCurrent(Http* h);

    // Only http://, https:// and file:// (a local path) addresses are fetched.
    static bool Fetchable(std::string_view url, std::string* why = nullptr);
    // `ref` read against the address of the document it came from, as a browser would ("a.gif",
    // "../a.gif", "/a.gif"). A web document may not point at a local file: "" then.
    static std::string Resolve(std::string_view base, std::string_view ref);
    // The local path of a file:// address (percent escapes decoded), "" when it has none.
    static std::string FilePath(std::string_view url);

protected:
    // `request` has passed Fetchable.
    virtual void Start(const std::shared_ptr<HttpRequest>& request) = 0;
    // Headless clients make the main thread wait for each answer (bounded by `limitSeconds`).
    static void MarkWaited(HttpRequest& r, double limitSeconds) {
        r.waitForResult_ = true;
        r.waitLimitSeconds_ = limitSeconds;
    }
};

// libcurl on one worker thread, one transfer at a time in request order. TLS peers and host
// names are verified; redirects stay on http and https; a body larger than maxBytes, a transfer
// longer than timeoutSeconds or one that stalls for stallSeconds fails.
class CurlHttp : public Http {
public:
    struct Options {
        size_t maxBytes = 8u << 20;
        long timeoutSeconds = 20;
        long stallSeconds = 10;
        bool waitForResults = false;
    };
    CurlHttp() : CurlHttp(Options{}) {}
    explicit CurlHttp(Options options);
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    const Options& options() const { return options_; }

protected:
    void Start(const std::shared_ptr<HttpRequest>& request) override;

private:
    static void Prepare();                 // the backend's once-a-process start
    void Run();
    void Transfer(HttpRequest& request);  // the backend's part: one transfer, finished
    Options options_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::shared_ptr<HttpRequest>> queue_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

// Answers from a table, at once (tests). Unknown addresses answer "404 Not Found".
class ScriptedHttp : public Http {
public:
    struct Answer {
        std::string body;
        std::string error;
    };
    std::map<std::string, Answer> answers;
    std::vector<std::string> asked;

protected:
    void Start(const std::shared_ptr<HttpRequest>& request) override;
};

}  // namespace ws
