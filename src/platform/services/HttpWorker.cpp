#include "platform/services/Http.h"

// The worker thread that runs one transfer after another; the transfer itself is the backend's
// (HttpCurl.cpp on the desktop, web/HttpWeb.cpp in the browser).
namespace ws {

CurlHttp::CurlHttp(Options options) : options_(options) {
    Prepare();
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
    if (options_.waitForResults && !Http::FilePath(request->url()).empty()) {
        // Waited for anyway: a local file is read here, not handed to the worker and back.
        Transfer(*request);
        return;
    }
    // The worker can never take longer than the transfer bounds; a little slack for the queue.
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

}  // namespace ws
