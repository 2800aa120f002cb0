/*
 * Looks up the libcurl functions at run time and hands out one shared table of them. Both statics
 * are initialised once, with concurrent first callers waiting, so a failure is also kept for the
 * rest of the run.
 */
#include "platform/services/curl/CurlApi.h"

#include <optional>

#include "platform/services/posix/LateLibrary.h"

namespace ws {

const CurlApi* Curl(std::string* why) {
    static LateLibrary lib("libcurl.so.4");
    static const std::optional<CurlApi> api = []() -> std::optional<CurlApi> {
        CurlApi a;
        decltype(&::curl_global_init) globalInit = nullptr;
        // The chain stops at the first missing function, so lib.error() names that one.
        const bool ok = lib.Bind(globalInit, "curl_global_init") && lib.Bind(a.easy_init, "curl_easy_init") &&
                        lib.Bind(a.easy_cleanup, "curl_easy_cleanup") && lib.Bind(a.easy_setopt, "curl_easy_setopt") &&
                        lib.Bind(a.easy_perform, "curl_easy_perform") && lib.Bind(a.easy_getinfo, "curl_easy_getinfo") &&
                        lib.Bind(a.easy_strerror, "curl_easy_strerror") &&
                        lib.Bind(a.slist_append, "curl_slist_append") && lib.Bind(a.slist_free_all, "curl_slist_free_all");
        if (!ok || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return std::nullopt;
        return a;
    }();
    // An empty loader error here means every function was found but globalInit failed.
    if (!api && why) *why = lib.error().empty() ? "libcurl did not start" : lib.error();
    return api ? &*api : nullptr;
}

}  // namespace ws
