/*
 * Turns the palette's JSON text into colours and a parallel list of picture names, dropping bad
 * entries one by one and returning no colours when the document itself is unusable.
 */
#include "scenes/Palette.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/services/ColorUtility.h"

namespace ws {

// Names are appended to `images` without clearing it, so pass it in empty if its indices are to
// match the returned colours.
std::vector<Color> ParsePalette(const std::string& text, const std::string& path, std::vector<std::string>& images) {
    std::vector<Color> out;
    // The last argument turns exceptions off; broken text yields a discarded value, tested next.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("colors") || !j["colors"].is_array()) {
        Log::Error("Missing or damaged asset: " + path);
        return out;
    }
    const nlohmann::json& colours = j["colors"];
    // The limit counts accepted colours, so skipped entries do not use up places.
    for (size_t i = 0; i < colours.size() && out.size() < kMaxPaletteColours; ++i) {
        const nlohmann::json& e = colours[i];
        const std::string key = "colors[" + std::to_string(i) + "]";
        Color col;
        std::string hex = "#";  // appended, not "#" + s: GCC 12 warns falsely on the latter
        if (e.is_object() && e.contains("rgb") && e["rgb"].is_string()) hex += e["rgb"].get<std::string>();
        if (!ColorUtility::TryParseHtmlString(hex, col)) {
            Log::Error(path + ": " + key + ".rgb must be a colour like \"FF8800\"; skipped");
            continue;
        }
        std::string image;
        if (e.contains("image")) {
            if (e["image"].is_string()) image = e["image"].get<std::string>();
            else Log::Error(path + ": " + key + ".image must be a file name; the swatch is drawn plain");
        }
        // Both lists grow together, only after every check that can skip the entry.
        out.push_back(col);
        images.push_back(std::move(image));
    }
    return out;
}

}  // namespace ws
