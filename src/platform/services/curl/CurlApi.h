#pragma once
#include <curl/curl.h>

#include <string>

namespace ws {

// The part of libcurl our transfers use. The library is opened at the first web transfer (local
// files never need it) and started once before any transfer, on whichever thread asks first.
struct CurlApi {
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
};

// Null, with the reason in `why`, when libcurl cannot be loaded.
const CurlApi* Curl(std::string* why);

}  // namespace ws
