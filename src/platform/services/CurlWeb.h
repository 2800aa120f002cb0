#pragma once
#include "platform/services/curl/CurlApi.h"

namespace ws {

// What every transfer of ours asks of libcurl: the web only (a redirect never leads to a file or
// another scheme), verified certificates, a few redirects, a time limit, no signals.
inline void SetWebOnly(const CurlApi& api, CURL* c, long timeoutSeconds) {
#if LIBCURL_VERSION_NUM >= 0x075500
    api.easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    api.easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    api.easy_setopt(c, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    api.easy_setopt(c, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    api.easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    api.easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    api.easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    api.easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
    api.easy_setopt(c, CURLOPT_TIMEOUT, timeoutSeconds);
    api.easy_setopt(c, CURLOPT_CONNECTTIMEOUT, timeoutSeconds);
    api.easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
}

}  // namespace ws
