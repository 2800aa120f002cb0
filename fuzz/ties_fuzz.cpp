// The kept hair ties come back from the store as they were left there, damaged or not: a value
// is read whole or not at all, and what is read stays within its bounds and writes back the same.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/salon/HairTies.h"

using namespace ws;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<HairTies::Saved> ties;
    if (!HairTies::Parse(text, ties)) {
        if (!ties.empty()) std::abort();  // damage takes nothing
        return 0;
    }
    if (text.size() > HairTies::kMaxText || static_cast<int>(ties.size()) > HairTies::kMaxTies) std::abort();
    for (const HairTies::Saved& t : ties)
        for (float v : {t.at.x, t.at.y})
            if (!std::isfinite(v) || std::fabs(v) > HairTies::kMaxOffset) std::abort();
    std::vector<HairTies::Saved> again;
    if (!HairTies::Parse(HairTies::Format(ties), again) || again.size() != ties.size()) std::abort();
    return 0;
}
