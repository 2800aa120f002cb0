#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/promo/AppItem.h"

namespace ws {

// The promotion descriptor: a version and the promoted apps of this platform, without the
// running app itself.
struct CrossPromoDescriptor {
    int Version = 0;
    int AppsCount = 0;  // entries of the platform list as received, the running app included
    std::vector<AppItem> Items;

    static constexpr const char* KEY_VERSION = "Version";
    static constexpr const char* KEY_APPLIST = "AppsList";
    static constexpr const char* KEY_ANDROID = "-Android";
    static constexpr const char* KEY_IOS = "-iOS";

    // What a descriptor may hold; anything bigger is refused as a whole.
    static constexpr size_t kMaxBytes = 256 * 1024;
    static constexpr int kMaxApps = 64;

    // What the parse saw, for the lines a handler logs about it.
    struct Trace {
        std::string root;  // the document as text
        std::string list;  // the platform list as text ("" when absent)
    };

    // Nothing, with the reason in `error`, for text the reader rejects or a root, list or entry
    // of the wrong kind. `runningAppId` is left out of Items (ordinal comparison).
    static std::optional<CrossPromoDescriptor> Parse(std::string_view json, std::string_view runningAppId,
                                                     std::string* error = nullptr, Trace* trace = nullptr);
};

}  // namespace ws
