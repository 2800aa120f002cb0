// The stored first-launch date read back from the store: any text gives a moment in range or
// none, and a moment read back writes out to the same moment.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "services/ads/StartDate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto t = ws::startdate::Decode(text)) {
        if (*t < 0 || *t > ws::startdate::kMaxTicks) __builtin_trap();
        if (ws::startdate::Decode(ws::startdate::Encode(*t)) != *t) __builtin_trap();
        (void)ws::startdate::FormatDate(*t, 0);
        (void)ws::startdate::FormatSpan(*t);
    }
    return 0;
}
