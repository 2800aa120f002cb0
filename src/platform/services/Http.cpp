/*
 * Checks and takes apart addresses, then passes each fetch to the client in use. Get finishes a
 * refused request on the spot with the reason; otherwise the current client's Start takes it over.
 * The request is what both sides share: Finish fills it under its mutex, and the reader may look
 * at the body and error once isDone has returned true. Resolve and FilePath are plain text work
 * that starts no transfer.
 */
#include "platform/services/Http.h"

#include <chrono>

#include "platform/services/UrlText.h"

namespace ws {

namespace {

Http* g_current = nullptr;

// A letter must come first, and the colon must be met before any character a scheme can't hold.
// "mailto:x" therefore has a scheme, while "img/a:b.gif" stops at the slash and stays relative.
bool HasScheme(std::string_view ref) {
    for (size_t i = 0; i < ref.size(); ++i) {
        const char c = ref[i];
        const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (c == ':') return i > 0;
        if (!alpha && !(i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) return false;
    }
    return false;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Drops "." and ".." segments of a path ("/a/b/../c" -> "/a/c"); ".." never climbs above the root.
std::string Normalise(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t at = 0;
    // The bound is inclusive so that a closing slash yields one last empty part: "/a/b/" keeps its
    // slash. Empty parts before the end are dropped, so "/a//b" becomes "/a/b".
    while (at <= path.size()) {
        size_t slash = path.find('/', at);
        if (slash == std::string_view::npos) slash = path.size();
        std::string_view part = path.substr(at, slash - at);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (part != "." && !(part.empty() && slash < path.size())) {
            parts.push_back(part);
        }
        at = slash + 1;
    }
    std::string out;
    for (std::string_view p : parts) {
        out += '/';
        out += p;
    }
    return out.empty() ? "/" : out;
}

}  // namespace

bool HttpRequest::isDone() {
    std::unique_lock lock(mutex_);
    // Past the limit the call returns false, and the next one may block for as long again. A
    // request that was not marked as waited skips this and just reports the flag.
    if (!done_ && waitForResult_) {
        cv_.wait_for(lock, std::chrono::duration<double>(waitLimitSeconds_), [this] { return done_; });
    }
    return done_;
}

void HttpRequest::Finish(std::string body, std::string error) {
    {
        std::lock_guard lock(mutex_);
        // The first result stands. A later one must not touch the two strings, because the main
        // thread reads them without the lock once it has seen done_.
        if (done_) return;
        body_ = std::move(body);
        error_ = std::move(error);
        done_ = true;
    }
    cv_.notify_all();
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url) {
    auto request = std::make_shared<HttpRequest>(url);
    std::string why;
    if (!Fetchable(url, &why)) {
        request->Finish({}, why);
        return request;
    }
    Current()->Start(request);
    return request;
}

Http* Http::Current() {
    // The built-in client and its worker thread come into being only on the first call made with
    // no client set.
    if (g_current) return g_current;
    // Tests that set no client still see each answer on the frame it was asked for.
    static CurlHttp builtIn(CurlHttp::Options{8u << 20, 20, 10, true});
    return &builtIn;
}

void Http::SetCurrent(Http* h) { g_current = h; }

bool Http::Fetchable(std::string_view url, std::string* why) {
    auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (url.empty()) return refuse("no address");
    if (url.size() > 4096) return refuse("address longer than 4096 characters");
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return refuse("address holds a blank or control character");
    if (StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://")) return true;
    if (StartsWithNoCase(url, "file://")) {
        if (FilePath(url).empty()) return refuse("file address without a path");
        return true;
    }
    return refuse("only http, https and file addresses are fetched");
}

std::string Http::FilePath(std::string_view url) {
    if (!StartsWithNoCase(url, "file://")) return {};
    std::string_view rest = url.substr(7);
    if (StartsWithNoCase(rest, "localhost/")) rest.remove_prefix(9);
    if (rest.empty() || rest[0] != '/') return {};
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '%' && i + 2 < rest.size() && HexValue(rest[i + 1]) >= 0 && HexValue(rest[i + 2]) >= 0) {
            const char c = static_cast<char>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2]));
            // A zero byte would end the path early wherever it is used as a C string, so the
            // address counts as having no path.
            if (c == '\0') return {};
            // Decoded characters skip the test for ? and # below, so %23 puts a real # into the
            // path.
            path += c;
            i += 2;
        } else if (rest[i] == '?' || rest[i] == '#') {
            break;
        } else {
            path += rest[i];
        }
    }
    return path;
}

std::string Http::Resolve(std::string_view base, std::string_view ref) {
    const bool baseIsFile = StartsWithNoCase(base, "file://");
    std::string out;
    if (HasScheme(ref)) {
        out = std::string(ref);
    } else {
        const size_t schemeEnd = base.find("://");
        if (schemeEnd == std::string_view::npos || ref.empty()) return {};
        const size_t pathStart = base.find('/', schemeEnd + 3);
        std::string_view origin = base.substr(0, pathStart);
        std::string_view basePath = pathStart == std::string_view::npos ? "/" : base.substr(pathStart);
        basePath = basePath.substr(0, basePath.find_first_of("?#"));
        if (ref.substr(0, 2) == "//") return {};  // another host: not from a relative reference
        std::string path;
        if (ref[0] == '/') {
            path = std::string(ref);
        } else {
            path = std::string(basePath.substr(0, basePath.rfind('/') + 1)) + std::string(ref);
        }
        // The query is set aside first, so that dots and slashes inside it are not treated as path
        // segments.
        const size_t query = path.find_first_of("?#");
        std::string tail = query == std::string::npos ? std::string() : path.substr(query);
        out = std::string(origin) + Normalise(std::string_view(path).substr(0, query)) + tail;
    }
    if (StartsWithNoCase(out, "file://") && !baseIsFile) return {};
    return out;
}

void ScriptedHttp::Start(const std::shared_ptr<HttpRequest>& request) {
    // Recorded before the lookup, so addresses without an answer are listed too.
    asked.push_back(request->url());
    auto it = answers.find(request->url());
    if (it == answers.end()) {
        request->Finish({}, "404 Not Found");
        return;
    }
    request->Finish(it->second.body, it->second.error);
}

}  // namespace ws
