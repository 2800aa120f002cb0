/*
 * Sends one line as the body of an HTTP POST and blocks until the transfer ends, calling libcurl
 * through the table from Curl(). On failure the reason goes into `error`, which must not be null.
 */
#include <memory>

#include "platform/services/Analytics.h"
#include "platform/services/AnalyticsPost.h"
#include "platform/services/curl/CurlApi.h"

namespace ws {
namespace {

// Claims every byte as consumed; a smaller count would make libcurl abort the transfer with a
// write error.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

}  // namespace

bool PostAnalyticsLine(const std::string& address, const std::string& line, std::string* error) {
    const CurlApi* api = Curl(error);
    if (!api) return false;
    std::unique_ptr<CURL, void (*)(CURL*)> curl(api->easy_init(), api->easy_cleanup);
    if (!curl) {
        *error = "cannot start a transfer";
        return false;
    }
    CURL* c = curl.get();
    curl_slist* headers = api->slist_append(nullptr, "Content-Type: application/json");
    api->easy_setopt(c, CURLOPT_URL, address.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
    api->easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
#else
    api->easy_setopt(c, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    api->easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    // libcurl keeps this pointer without copying the bytes, so `line` must stay unchanged until
    // easy_perform returns.
    api->easy_setopt(c, CURLOPT_POSTFIELDS, line.c_str());
    api->easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(line.size()));
    api->easy_setopt(c, CURLOPT_TIMEOUT, FileAnalytics::kPostTimeoutSeconds);
    api->easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Without this, a 404 reply would still end in CURLE_OK and count as sent.
    api->easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    api->easy_setopt(c, CURLOPT_WRITEFUNCTION, &Discard);
    const CURLcode rc = api->easy_perform(c);
    api->slist_free_all(headers);
    if (rc != CURLE_OK) *error = api->easy_strerror(rc);
    return rc == CURLE_OK;
}

}  // namespace ws
