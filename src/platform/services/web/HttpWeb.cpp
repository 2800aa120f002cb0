#include "platform/services/Http.h"
#include "platform/services/web/WebFetch.h"
#include "platform/storage/DataFolder.h"

// The promotion's downloads in the browser: the same one worker thread and bounds as on the
// desktop, with the browser's fetch doing the transfer.
namespace ws {

CurlHttp::CurlHttp(Options options) : options_(options) {
    worker_ = std::thread([this] { Run(); });
}

CurlHttp::~CurlHttp() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    cv_.notify_all();
    worker_.join();
    for (auto& r : queue_) r->Finish({}, "cancelled");
}

void CurlHttp::Start(const std::shared_ptr<HttpRequest>& request) {
    if (options_.waitForResults) MarkWaited(*request, static_cast<double>(options_.timeoutSeconds) + 5.0);
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(request);
    }
    cv_.notify_one();
}

void CurlHttp::Run() {
    for (;;) {
        std::shared_ptr<HttpRequest> next;
        {
            std::unique_lock lock(mutex_);
            cv_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            next = std::move(queue_.front());
            queue_.pop_front();
        }
        Transfer(*next);
    }
}

void CurlHttp::Transfer(HttpRequest& request) {
    if (const std::string path = Http::FilePath(request.url()); !path.empty()) {
        if (!Files::Exists(path)) {
            request.Finish({}, "cannot read " + path);
            return;
        }
        auto bytes = Files::Read(path, options_.maxBytes);
        if (!bytes) request.Finish({}, "larger than " + std::to_string(options_.maxBytes) + " bytes");
        else request.Finish(std::move(*bytes), {});
        return;
    }
    WebFetchRequest r;
    r.url = request.url();
    r.maxBytes = options_.maxBytes;
    r.timeoutSeconds = options_.timeoutSeconds;
    std::string body, error;
    if (WebFetch(r, &body, &error)) request.Finish(std::move(body), {});
    else request.Finish({}, error);
}

}  // namespace ws
