/*
 * Checks a web address and passes it to the current opener, which logs it by default or starts a
 * browser program on the desktop. Open is the way in: it runs Acceptable first and calls Launch
 * only if that succeeds, so implementations need not repeat the checks. The desktop opener
 * remembers the pid of each process it starts and collects finished ones before the next launch.
 */
#include "platform/services/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

extern char** environ;

#include "platform/services/UrlText.h"

namespace ws {

namespace {

UrlOpener* g_current = nullptr;

UrlOpener& Fallback() {
    static LoggingUrlOpener logging;
    return logging;
}

bool Unreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// RFC 3986's unreserved and reserved characters, and '%' for escapes.
bool UrlChar(char c) { return Unreserved(c) || std::strchr(":/?#[]@!$&'()*+,;=%", c) != nullptr; }

bool Hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Lets Acceptable give its reason and return false in one statement; a caller that wants no reason
// passes null.
bool Refuse(std::string* why, const char* reason) {
    if (why) *why = reason;
    return false;
}

}  // namespace

bool UrlOpener::Open(std::string_view url) {
    std::string why;
    if (!Acceptable(url, &why)) {
        // The address itself may be what is wrong with it: only its length goes to the log.
        Log::Error("UrlOpener: refused an address of " + std::to_string(url.size()) + " characters: " + why);
        return false;
    }
    return Current()->Launch(std::string(url));
}

UrlOpener* UrlOpener::Current() { return g_current ? g_current : &Fallback(); }
void UrlOpener::SetCurrent(UrlOpener* o) { g_current = o; }

bool UrlOpener::Acceptable(std::string_view url, std::string* why) {
    if (url.size() > kMaxLength) return Refuse(why, "longer than 2048 characters");
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) rest = 8;
    else if (StartsWithNoCase(url, "http://")) rest = 7;
    else return Refuse(why, "not an http or https address");
    for (size_t i = 0; i < url.size(); ++i) {
        if (!UrlChar(url[i])) return Refuse(why, "holds a character an address may not hold");
        if (url[i] == '%' && (i + 2 >= url.size() || !Hex(url[i + 1]) || !Hex(url[i + 2])))
            return Refuse(why, "holds a broken percent escape");
    }
    const size_t hostEnd = url.find_first_of("/?#", rest);
    std::string_view authority = url.substr(rest, hostEnd == std::string_view::npos ? url.npos : hostEnd - rest);
    const size_t at = authority.rfind('@');
    if (at != std::string_view::npos) authority = authority.substr(at + 1);
    if (authority.empty() || authority[0] == ':') return Refuse(why, "has no host");
    return true;
}

std::string UrlOpener::EncodeQueryValue(std::string_view value) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        if (Unreserved(c)) {
            out += c;
        } else {
            // A plain char may be signed, and bytes above 0x7F would then give negative table
            // indexes. As unsigned, 0xE9 splits into 14 and 9 and becomes "%E9".
            const auto b = static_cast<unsigned char>(c);
            out += '%';
            out += kDigits[b >> 4];
            out += kDigits[b & 15];
        }
    }
    return out;
}

std::string UrlOpener::StorePage(std::string_view prefix, std::string_view appId) {
    return std::string(prefix) + EncodeQueryValue(appId);
}

bool LoggingUrlOpener::Launch(const std::string& url) {
    Log::Info("UrlOpener: not opened in this run: " + url);
    return true;
}

DesktopUrlOpener::~DesktopUrlOpener() { Reap(); }

void DesktopUrlOpener::Reap() {
    for (size_t i = 0; i < children_.size();) {
        int status = 0;
        const pid_t r = waitpid(children_[i], &status, WNOHANG);
        // Zero means the child still runs. Otherwise it was collected or cannot be waited for, and
        // the last pid takes its place; i stays put so that the moved pid is checked as well.
        if (r == 0) {
            ++i;
        } else {
            children_[i] = children_.back();
            children_.pop_back();
        }
    }
}

bool DesktopUrlOpener::Launch(const std::string& url) {
    Reap();
    // The argument list needs mutable char pointers, so both strings are copied rather than cast.
    std::string program = program_;
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // The error number is the return value, not errno. Success says only that the process started,
    // not that a page was shown.
    const int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (err != 0) {
        Log::Error("UrlOpener: cannot start " + program_ + ": " + std::strerror(err));
        return false;
    }
    children_.push_back(pid);
    Log::Info("UrlOpener: opening " + url);
    return true;
}

}  // namespace ws
