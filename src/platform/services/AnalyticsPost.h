#pragma once
#include <string>

namespace ws {

// One POST of one JSON line to the collector (http or https only), from a worker thread; false
// with the reason. The backend's part: libcurl on the desktop, fetch in the browser.
bool PostAnalyticsLine(const std::string& address, const std::string& line, std::string* error);

}  // namespace ws
