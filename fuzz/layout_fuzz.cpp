// A character's layout.json: parsed, checked, and every value left is one the builders can take.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "scenes/characters/Layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (size_t{1} << 20)) return 0;
    ws::characters::Layout layout;
    std::string why;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!ws::characters::ParseLayout(text, "cat", layout, &why)) return 0;
    ws::characters::CheckLayoutValues(layout, "fuzz/layout.json");
    for (const auto& s : layout.hair)
        if (!(s.width >= 4 && s.width <= 512 && s.length >= 2 && s.length <= 4096 && std::isfinite(s.x)))
            std::abort();
    return 0;
}
