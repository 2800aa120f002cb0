#include "platform/services/RemoteSettings.h"
#include "platform/services/web/WebFetch.h"
#include "platform/storage/DataFolder.h"

namespace ws {

// file:// addresses read the page's own files (the bundled samples); the rest go through fetch.
bool FetchText(const std::string& address, size_t maxBytes, long timeoutSeconds, std::string* out,
               std::string* error) {
    // The code below and WebFetch write through error unchecked, so a caller's null is replaced by
    // a local string.
    std::string scratch;
    if (!error) error = &scratch;
    constexpr std::string_view kFile = "file://";
    if (address.starts_with(kFile)) {
        const std::string path = address.substr(kFile.size());
        // Tested apart from the read, so that a missing file is not reported as too large.
        if (!Files::Exists(path)) {
            *error = path + ": cannot read the file";
            return false;
        }
        auto bytes = Files::Read(path, maxBytes);
        if (!bytes) {
            *error = path + ": larger than " + std::to_string(maxBytes) + " bytes";
            return false;
        }
        *out = std::move(*bytes);
        return true;
    }
    WebFetchRequest r;
    r.url = address;
    r.maxBytes = maxBytes;
    r.timeoutSeconds = timeoutSeconds;
    if (!WebFetch(r, out, error)) {
        *error = address + ": " + *error;
        return false;
    }
    return true;
}

}  // namespace ws
