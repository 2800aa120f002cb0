// Picture decoding: any bytes decode into a picture of a bounded size or give null, never more.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (ws::Log::SetStderr(false), true);
    (void)quiet;
    auto tex = ws::Texture::Decode(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.png");
    if (tex && (tex->width() < 1 || tex->height() < 1 || tex->width() > static_cast<int>(ws::Texture::kMaxSide) ||
                tex->height() > static_cast<int>(ws::Texture::kMaxSide)))
        std::abort();
    ws::Log::ClearHistory();
    return 0;
}
