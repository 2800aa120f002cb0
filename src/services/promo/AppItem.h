#pragma once
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace ws {

// One promoted app of a promotion descriptor. A member the document lacks (or holds as anything
// but a text) stays absent.
struct AppItem {
    std::optional<std::string> AppTitle;
    std::optional<std::string> IconUrl;
    std::optional<std::string> Id;

    // From an item object; false when the node is not an object or a text is over kMaxText.
    static bool FromJson(const nlohmann::json& node, AppItem* out);
    static constexpr size_t kMaxText = 4096;
};

}  // namespace ws
