/*
 * Sends one line of JSON as an HTTP POST and waits for the result, giving true on success and
 * otherwise an error text. The caller must pass a valid error pointer, which is left untouched on
 * success.
 */
#include <curl/curl.h>

#include <memory>

#include "platform/services/Analytics.h"
#include "platform/services/AnalyticsPost.h"

namespace ws {
namespace {

// Returning the full byte count tells curl the data was taken; a smaller number would abort the
// transfer. Without a callback, curl would write the reply to standard output.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

}  // namespace

bool PostAnalyticsLine(const std::string& address, const std::string& line, std::string* error) {
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        *error = "cannot start a transfer";
        return false;
    }
    CURL* c = curl.get();
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(c, CURLOPT_URL, address.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(c, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    // curl keeps the pointer without copying, so line must stay alive until the transfer ends. The
    // same holds for the header list, which is freed only after curl_easy_perform.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, line.c_str());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(line.size()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, FileAnalytics::kPostTimeoutSeconds);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Makes HTTP statuses of 400 and above count as failures; otherwise any completed reply would
    // be a success.
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Discard);
    const CURLcode rc = curl_easy_perform(c);
    curl_slist_free_all(headers);
    if (rc != CURLE_OK) *error = curl_easy_strerror(rc);
    return rc == CURLE_OK;
}

}  // namespace ws
