/*
 * Posts one analytics line as the body of a blocking fetch, dropping the response text but passing
 * back success and the error.
 */
#include "platform/services/Analytics.h"
#include "platform/services/AnalyticsPost.h"
#include "platform/services/web/WebFetch.h"

namespace ws {

bool PostAnalyticsLine(const std::string& address, const std::string& line, std::string* error) {
    WebFetchRequest r;
    r.method = "POST";
    r.url = address;
    r.body = line;
    r.maxBytes = 1u << 20;
    r.timeoutSeconds = FileAnalytics::kPostTimeoutSeconds;
    return WebFetch(r, nullptr, error);
}

}  // namespace ws
