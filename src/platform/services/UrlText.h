#pragma once
#include <string_view>

namespace ws {

// Whether `url` starts with `prefix` (lower case, such as "https://"), in any letter case: URL
// schemes are case-insensitive.
inline bool StartsWithNoCase(std::string_view url, std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = url[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace ws
