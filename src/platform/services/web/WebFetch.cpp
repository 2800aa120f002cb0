/*
 * Performs one blocking HTTP transfer with Emscripten's fetch and reduces the outcome to a bool, a
 * body and a reason. The error pointer must be valid, while out may be null when the body is not
 * wanted.
 */
#include "platform/services/web/WebFetch.h"

#include <emscripten/fetch.h>

#include <cstring>

namespace ws {

bool WebFetch(const WebFetchRequest& request, std::string* out, std::string* error) {
    if (!request.url.starts_with("http://") && !request.url.starts_with("https://")) {
        *error = request.url + ": only http:// and https:// addresses are fetched";
        return false;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    // The init call zeroed the structure, so copying at most size - 1 characters leaves a
    // terminator.
    std::strncpy(attr.requestMethod, request.method, sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS | EMSCRIPTEN_FETCH_REPLACE;
    attr.timeoutMSecs = static_cast<unsigned long>(request.timeoutSeconds) * 1000;
    static const char* kJson[] = {"Content-Type", "application/json", nullptr};
    if (!request.body.empty()) {
        // Only the pointer is handed over; the request outlives the call because the transfer is
        // synchronous.
        attr.requestData = request.body.data();
        attr.requestDataSize = request.body.size();
        attr.requestHeaders = kJson;
    }
    emscripten_fetch_t* f = emscripten_fetch(&attr, request.url.c_str());
    if (!f) {
        *error = "cannot start a transfer";
        return false;
    }
    bool ok = false;
    // Status 0 means that no HTTP response came back at all.
    if (f->status == 0) {
        *error = "no answer (network error or timeout)";
    } else if (f->status >= 400) {
        *error = "HTTP error " + std::to_string(f->status);
    } else if (f->numBytes > request.maxBytes) {
        *error = "larger than " + std::to_string(request.maxBytes) + " bytes";
    } else {
        // The body must be copied before the close below frees it.
        if (out) out->assign(f->data, static_cast<size_t>(f->numBytes));
        ok = true;
    }
    emscripten_fetch_close(f);
    return ok;
}

}  // namespace ws
