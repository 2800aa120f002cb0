/*
 * Turns outside text into a JSON document within set bounds, and single members into integers.
 * Parse checks the size before any parsing, tracks the depth through the parser's callback and
 * turns the library's exceptions into a reason. AsInt falls back to 0 for whatever does not fit.
 */
#include "platform/services/JsonReader.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace ws::JsonReader {

namespace {
struct TooDeep {};
}  // namespace

std::optional<nlohmann::json> Parse(std::string_view text, std::string* error, Limits limits) {
    auto fail = [&](std::string why) -> std::optional<nlohmann::json> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (text.size() > limits.maxBytes) return fail("larger than " + std::to_string(limits.maxBytes) + " bytes");
    const int maxDepth = limits.maxDepth;
    bool tooDeep = false;
    auto callback = [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > maxDepth) tooDeep = true;
        return !tooDeep;  // a discarded value keeps the parser from building deeper
    };
    try {
        nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), callback, true);
        // Needed although parse returned: discarded values raise no exception, they are just
        // absent from the document.
        if (tooDeep) return fail("nested deeper than " + std::to_string(maxDepth) + " levels");
        return doc;
    } catch (const nlohmann::json::exception& e) {
        return fail(std::string("not valid JSON: ") + e.what());
    }
}

int AsInt(const nlohmann::json& node) {
    double value = 0;
    if (node.is_number_integer()) {
        // Unsigned values are read as such, since one above the int64_t range would otherwise turn
        // negative.
        if (node.is_number_unsigned()) {
            const auto u = node.get<uint64_t>();
            return u > INT32_MAX ? 0 : static_cast<int>(u);
        }
        const auto i = node.get<int64_t>();
        return (i < INT32_MIN || i > INT32_MAX) ? 0 : static_cast<int>(i);
    }
    if (node.is_number_float()) {
        value = node.get<double>();
    } else if (node.is_string()) {
        const std::string& s = node.get_ref<const std::string&>();
        char* end = nullptr;
        // Text after the number is ignored: "12.9px" reads as 12.9 and ends as 12.
        value = std::strtod(s.c_str(), &end);
        if (end == s.c_str()) return 0;
    } else {
        return 0;
    }
    // Must precede the cast, which is undefined for values an int can't hold. strtod also accepts
    // "nan" and "inf".
    if (!std::isfinite(value) || value < INT32_MIN || value > INT32_MAX) return 0;
    return static_cast<int>(value);
}

}  // namespace ws::JsonReader
