#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ws {

// The JSON reader for outside documents: bounded in size and nesting, never throws.
namespace JsonReader {

struct Limits {
    size_t maxBytes = 1u << 20;
    int maxDepth = 32;
};

// The document, or nullopt with a short reason in `error` (not JSON, too big, too deep).
std::optional<nlohmann::json> Parse(std::string_view text, std::string* error = nullptr, Limits limits = {});

// A member as a 32-bit integer the way a lenient reader converts it: a whole number, a
// fraction (cut towards zero) or a text holding a number; anything else, or out of range, is 0.
int AsInt(const nlohmann::json& node);

}  // namespace JsonReader
}  // namespace ws
