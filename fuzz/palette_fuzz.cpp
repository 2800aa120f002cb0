// The dye palette: any text gives at most the allowed number of swatches, one name each.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "scenes/Palette.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (ws::Log::SetStderr(false), true);
    (void)quiet;
    if (size > ws::kMaxPaletteBytes) return 0;
    std::vector<std::string> images;
    const auto colours = ws::ParsePalette(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", images);
    if (colours.size() != images.size() || colours.size() > ws::kMaxPaletteColours) std::abort();
    ws::Log::ClearHistory();
    return 0;
}
