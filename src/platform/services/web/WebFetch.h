#pragma once
#include <cstddef>
#include <string>

namespace ws {

// One synchronous transfer through the browser's fetch, from a worker thread only (the page's
// own thread may not wait). http and https only; false with the reason, an HTTP error included.
struct WebFetchRequest {
    const char* method = "GET";
    std::string url;
    std::string body;  // sent as application/json when not empty
    size_t maxBytes = 8u << 20;
    long timeoutSeconds = 20;
};
bool WebFetch(const WebFetchRequest& request, std::string* out, std::string* error);

}  // namespace ws
