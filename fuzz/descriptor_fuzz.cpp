// The promotion descriptor reader on arbitrary text: never crashes, and what it accepts stays
// within its bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/promo/CrossPromoDescriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    ws::CrossPromoDescriptor::Trace trace;
    auto desc = ws::CrossPromoDescriptor::Parse(text, "com.whiskersalon.game", &error, &trace);
    if (desc) {
        if (desc->AppsCount < 0 || desc->AppsCount > ws::CrossPromoDescriptor::kMaxApps) std::abort();
        if (desc->Items.size() > static_cast<size_t>(desc->AppsCount)) std::abort();
        for (const auto& item : desc->Items)
            if (item.Id && *item.Id == "com.whiskersalon.game") std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
