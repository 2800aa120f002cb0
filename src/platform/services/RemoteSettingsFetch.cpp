/*
 * Reads a text from a local file or the web into the caller's string, up to a byte limit.
 * FetchText picks the route by the address's prefix: ReadFile for a path, a curl transfer that
 * feeds Collect for the web. Both check the size before each append, so a failure can leave
 * partial text in the string but none beyond the limit.
 */
#include <cstdio>
#include <memory>

#include "platform/services/CurlWeb.h"
#include "platform/services/RemoteSettings.h"

namespace ws {
namespace {

struct Sink {
    std::string* out;
    size_t max;
    bool tooBig = false;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // A total equal to the limit still passes: with max 10 and 8 bytes held, 2 more fit and 3 are
    // refused.
    if (sink->out->size() + n > sink->max) {
        sink->tooBig = true;
        return 0;  // stops the transfer
    }
    sink->out->append(data, n);
    return n;
}

bool ReadFile(const std::string& path, size_t maxBytes, std::string* out, std::string* error) {
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f) {
        *error = path + ": cannot read the file";
        return false;
    }
    out->clear();
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) {
        if (out->size() + n > maxBytes) {
            *error = path + ": larger than " + std::to_string(maxBytes) + " bytes";
            return false;
        }
        out->append(buf, n);
    }
    return true;
}

}  // namespace

bool FetchText(const std::string& address, size_t maxBytes, long timeoutSeconds, std::string* out,
               std::string* error) {
    std::string scratch;
    if (!error) error = &scratch;
    constexpr std::string_view kFile = "file://";
    if (address.starts_with(kFile)) return ReadFile(address.substr(kFile.size()), maxBytes, out, error);
    if (!address.starts_with("http://") && !address.starts_with("https://")) {
        *error = address + ": only file://, http:// and https:// addresses are fetched";
        return false;
    }
    std::string why;
    const CurlApi* api = Curl(&why);
    if (!api) {
        *error = address + ": " + why;
        return false;
    }
    std::unique_ptr<CURL, void (*)(CURL*)> curl(api->easy_init(), api->easy_cleanup);
    if (!curl) {
        *error = address + ": cannot start a transfer";
        return false;
    }
    // Collect counts what the string already holds, so old content would use up the limit and
    // precede the body.
    out->clear();
    Sink sink{out, maxBytes};
    CURL* c = curl.get();
    api->easy_setopt(c, CURLOPT_URL, address.c_str());
    SetWebOnly(*api, c, timeoutSeconds);
    // Makes an HTTP status of 400 or above fail the transfer instead of delivering the error page
    // as the text.
    api->easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    api->easy_setopt(c, CURLOPT_WRITEFUNCTION, &Collect);
    api->easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    const CURLcode rc = api->easy_perform(c);
    // Tested before rc, because Collect's refusal also makes curl report a write error, which
    // would hide the real reason.
    if (sink.tooBig) {
        *error = address + ": larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    if (rc != CURLE_OK) {
        *error = address + ": " + api->easy_strerror(rc);
        return false;
    }
    return true;
}

}  // namespace ws
