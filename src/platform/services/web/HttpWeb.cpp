#include "platform/services/Http.h"
#include "platform/services/web/WebFetch.h"
#include "platform/storage/DataFolder.h"

// The promotion's downloads in the browser: the browser's fetch does the transfer, on the same
// worker thread and within the same bounds as on the desktop.
namespace ws {

void CurlHttp::Prepare() {}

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
