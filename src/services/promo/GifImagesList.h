#pragma once
#include <string>
#include <vector>

#include "platform/services/GifDecoder.h"

namespace ws {

// One decoded animation and the app it promotes.
struct GifImagesList {
    std::vector<GifFrame> m_gifTextureList;
    std::string bundleId;
};

}  // namespace ws
