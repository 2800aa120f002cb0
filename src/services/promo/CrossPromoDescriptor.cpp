/*
 * Turns descriptor text into a CrossPromoDescriptor, refusing the whole document if one entry is
 * bad. Parse checks the root, then the platform list and its size, and passes each entry to
 * AppItem::FromJson. A missing list is no error: the result then has a version and no apps.
 */
#include "services/promo/CrossPromoDescriptor.h"

#include "platform/services/JsonReader.h"

namespace ws {

bool AppItem::FromJson(const nlohmann::json& node, AppItem* out) {
    if (!node.is_object()) return false;
    // Returns false only for a text over kMaxText; a missing or non-text member counts as fine and
    // leaves the field absent.
    auto text = [&](const char* key, std::optional<std::string>* field) {
        auto it = node.find(key);
        if (it == node.end() || !it->is_string()) return true;
        const auto& s = it->get_ref<const std::string&>();
        if (s.size() > kMaxText) return false;
        *field = s;
        return true;
    };
    // Filled locally first, so *out is untouched when a text is refused.
    AppItem item;
    if (!text("AppTitle", &item.AppTitle) || !text("IconUrl", &item.IconUrl) || !text("Id", &item.Id)) return false;
    *out = std::move(item);
    return true;
}

std::optional<CrossPromoDescriptor> CrossPromoDescriptor::Parse(std::string_view json, std::string_view runningAppId,
                                                                std::string* error, Trace* trace) {
    auto fail = [&](std::string why) -> std::optional<CrossPromoDescriptor> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    auto doc = JsonReader::Parse(json, error, {kMaxBytes, 16});
    if (!doc) return std::nullopt;
    if (!doc->is_object()) return fail("the top level is not an object");
    CrossPromoDescriptor desc;
    if (auto v = doc->find(KEY_VERSION); v != doc->end()) desc.Version = JsonReader::AsInt(*v);
    const std::string listKey = std::string(KEY_APPLIST) + KEY_ANDROID;
    auto list = doc->find(listKey);
    if (trace) {
        trace->root = doc->dump();
        trace->list = list == doc->end() ? std::string() : list->dump();
    }
    if (list == doc->end()) return desc;
    if (!list->is_array()) return fail(listKey + " is not a list");
    if (list->size() > static_cast<size_t>(kMaxApps)) return fail(listKey + " lists more than " + std::to_string(kMaxApps) + " apps");
    // Counted before the running app is skipped: a list of 3 that includes it gives AppsCount 3
    // but 2 Items, so AppsCount must not be used to index Items.
    desc.AppsCount = static_cast<int>(list->size());
    for (const auto& entry : *list) {
        AppItem item;
        if (!AppItem::FromJson(entry, &item)) return fail(listKey + " holds an entry that is not an app");
        if (item.Id && *item.Id == runningAppId) continue;
        desc.Items.push_back(std::move(item));
    }
    return desc;
}

}  // namespace ws
