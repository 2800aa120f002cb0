/*
 * Carries out one GET for the HTTP worker, from a local file or through libcurl, holding both to
 * the same size bound. Transfer picks the route by whether the address has a local path, and every
 * route ends in one Finish call on the request. During a web transfer, a Sink on the stack links
 * libcurl's callbacks to the growing body, the size bound and the client's stop flag.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/services/CurlWeb.h"
#include "platform/services/Http.h"

namespace ws {

namespace {

struct Sink {
    std::string body;
    size_t max;
    bool tooBig = false;
    const std::atomic<bool>* stopping;
};

// Returning a count other than the one received makes libcurl abort. A body of exactly `max` bytes
// is still accepted.
size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    if (sink->body.size() + n > sink->max) {
        sink->tooBig = true;
        return 0;  // ends the transfer
    }
    sink->body.append(data, n);
    return n;
}

// A nonzero return aborts the transfer, so the client's destructor need not wait out the full
// timeout when it joins the worker.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Sink*>(user)->stopping->load() ? 1 : 0;
}

std::string TooBig(size_t max) { return "larger than " + std::to_string(max) + " bytes"; }

// A local file, only when it is a regular file within the size bound.
void ReadLocal(HttpRequest& request, size_t maxBytes) {
    const std::string path = Http::FilePath(request.url());
    // O_NONBLOCK keeps the open from hanging on a FIFO without a writer; the fstat check then
    // turns it down.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        request.Finish({}, std::string("cannot read ") + path + ": " + std::strerror(errno));
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        request.Finish({}, "not a regular file: " + path);
        return;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        request.Finish({}, TooBig(maxBytes));
        return;
    }
    std::string body;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first because close may overwrite errno.
            const int err = errno;
            ::close(fd);
            request.Finish({}, std::string("cannot read ") + path + ": " + std::strerror(err));
            return;
        }
        if (n == 0) break;
        // Counted again while reading, since the file can grow after fstat.
        if (body.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            request.Finish({}, TooBig(maxBytes));
            return;
        }
        body.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    request.Finish(std::move(body), {});
}

}  // namespace

// libcurl is opened and started at the first web transfer (Curl()), not with the worker.
void CurlHttp::Prepare() {}

void CurlHttp::Transfer(HttpRequest& request) {
    if (!Http::FilePath(request.url()).empty()) {
        ReadLocal(request, options_.maxBytes);
        return;
    }
    std::string why;
    const CurlApi* api = Curl(&why);
    if (!api) {
        request.Finish({}, why);
        return;
    }
    std::unique_ptr<CURL, void (*)(CURL*)> curl(api->easy_init(), api->easy_cleanup);
    if (!curl) {
        request.Finish({}, "cannot start a transfer");
        return;
    }
    Sink sink{{}, options_.maxBytes, false, &stopping_};
    CURL* c = curl.get();
    api->easy_setopt(c, CURLOPT_URL, request.url().c_str());
    SetWebOnly(*api, c, options_.timeoutSeconds);
    api->easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    api->easy_setopt(c, CURLOPT_LOW_SPEED_TIME, options_.stallSeconds);
    // Refuses early when the server announces its length; Collect enforces the bound when it does
    // not.
    api->easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBytes));
    // Turns statuses of 400 and above into CURLE_HTTP_RETURNED_ERROR instead of delivering the
    // error page as a body.
    api->easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    api->easy_setopt(c, CURLOPT_WRITEFUNCTION, &Collect);
    api->easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    // Without this libcurl never calls Progress.
    api->easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    api->easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Progress);
    api->easy_setopt(c, CURLOPT_XFERINFODATA, &sink);
    const CURLcode rc = api->easy_perform(c);
    // Tested first, because an abort by Collect comes back as a plain write error that would hide
    // the real reason.
    if (sink.tooBig || rc == CURLE_FILESIZE_EXCEEDED) {
        request.Finish({}, TooBig(options_.maxBytes));
    } else if (rc == CURLE_HTTP_RETURNED_ERROR) {
        long status = 0;
        api->easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
        request.Finish({}, "HTTP error " + std::to_string(status));
    } else if (rc != CURLE_OK) {
        request.Finish({}, api->easy_strerror(rc));
    } else {
        request.Finish(std::move(sink.body), {});
    }
}

}  // namespace ws
