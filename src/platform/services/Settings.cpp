/*
 * Loads the settings from JSON through one table that ties each dotted path to a member, so
 * lookup, type checking and storing share a single loop. Parse() works on a copy of the object:
 * table values first, then ranges and link schemes, then CheckBounds(), then the {assets}
 * placeholder, and only then replaces *this. A failed check therefore leaves the object as it was
 * and reports the first problem found. Current() gives the rest of the program the instance set by
 * SetCurrent(), or a default-built one.
 */
#include "platform/services/Settings.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <variant>

#include "platform/services/UrlOpener.h"
#include "platform/services/UrlText.h"
#include "platform/storage/DataFolder.h"

namespace ws {

// One row of the table; the alternative held in member picks the JSON type that Parse() demands
// and where it stores the value.
struct Settings::Field {
    const char* path;  // "section.key" in the file
    std::variant<std::string Settings::*, int Settings::*, bool Settings::*> member;
};

// A new setting needs a row here as well as its member, or the file's value for it is ignored
// without an error. Parse() walks the rows in order, so the first bad one is the one reported.
const Settings::Field* Settings::Fields(size_t* count) {
    static const Field fields[] = {
        {"productName", &Settings::productName_},
        {"applicationId", &Settings::applicationId_},
        {"textToShare", &Settings::textToShare_},
        {"links.storeAppDetails", &Settings::storePrefix_},
        {"links.privacypolicy", &Settings::privacyPolicy_},
        {"links.moreGames", &Settings::moreGames_},
        {"links.loadingScreenLink", &Settings::loadingScreenLink_},
        {"links.gifAdsDropboxLink", &Settings::gifAdsLink_},
        {"network.probeAddress", &Settings::probeAddress_},
        {"network.downloadMaxBytes", &Settings::downloadMaxBytes_},
        {"network.downloadTimeoutSeconds", &Settings::downloadTimeout_},
        {"links.remoteSettings", &Settings::remoteSettingsLink_},
        {"links.analyticsCollector", &Settings::analyticsCollector_},
        {"network.reachability", &Settings::reachability_},
        {"network.probe", &Settings::probe_},
        {"ads.simulation.admob", &Settings::simAdMob_},
        {"ads.simulation.applovin", &Settings::simAppLovin_},
        {"ads.simulation.vireo", &Settings::simVireo_},
        {"ads.simulation.latencyMs", &Settings::simLatencyMs_},
        {"ads.simulation.adSeconds", &Settings::simAdSeconds_},
        {"ads.placements", &Settings::adPlacements_},
        {"ads.admobBanner", &Settings::admobBanner_},
        {"ads.admobInterstial", &Settings::admobInterstitial_},
        {"ads.admobRewarded", &Settings::admobRewarded_},
        {"ads.vireoId", &Settings::vireoId_},
        {"ads.LovinID", &Settings::lovinId_},
        {"ads.adsPosition", &Settings::adsPosition_},
        {"ads.bannerType", &Settings::bannerType_},
        {"ads.showBanner", &Settings::showBanner_},
        {"ads.wantToSkipFirstAd", &Settings::skipFirstAd_},
        {"ads.sequences.pause_ads_sequence", &Settings::pauseSeq_},
        {"ads.sequences.menu_ads_sequence", &Settings::menuSeq_},
        {"ads.sequences.gameEnd_ads_sequence", &Settings::gameEndSeq_},
        {"ads.sequences.selection_ads_sequence", &Settings::selectionSeq_},
        {"ads.sequences.rewarded_ads_sequence", &Settings::rewardedSeq_},
        {"testing.TestingInEditor", &Settings::testingInEditor_},
        {"testing.logOn", &Settings::logOn_},
    };
    *count = std::size(fields);
    return fields;
}

namespace {

// The node at a dotted path, or null when some part is absent. A part that is there but is not
// an object, while the path goes on below it, is named in `notObject`.
const nlohmann::json* At(const nlohmann::json& root, std::string_view path, std::string* notObject) {
    // For "ads.simulation.latencyMs" the loop steps through "ads", "simulation" and "latencyMs".
    // If the file has "ads": 5, the second pass finds a number where an object is needed and
    // returns null with notObject set to "ads".
    const nlohmann::json* node = &root;
    std::string walked;
    while (!path.empty()) {
        size_t dot = path.find('.');
        std::string part(path.substr(0, dot));
        // Parse() has already checked that the root is an object, so walked is not empty here, and
        // an empty notObject can mean that nothing was in the way.
        if (!node->is_object()) {
            *notObject = walked;
            return nullptr;
        }
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        walked += (walked.empty() ? "" : ".") + part;
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    }
    return node;
}

// Addresses the game opens in a browser must be web pages; what it fetches may also be a file.
bool HasScheme(const std::string& link, std::initializer_list<std::string_view> schemes) {
    for (std::string_view scheme : schemes)
        if (link.size() > scheme.size() && StartsWithNoCase(link, scheme)) return true;
    return false;
}

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    // The search goes on after the inserted text, so a replacement that itself contains the
    // placeholder can't loop forever.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

}  // namespace

bool Settings::Load(const std::string& path, const std::string& assetsDir, std::string* error) {
    auto text = Files::Read(path, kMaxFileBytes);
    if (!text) {
        if (error) *error = path + ": cannot read the settings file (a regular file of at most 1 MiB)";
        return false;
    }
    return Parse(*text, path, assetsDir, error);
}

bool Settings::Parse(const std::string& text, const std::string& name, const std::string& assetsDir,
                     std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = name + ": " + why;
        return false;
    };
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) return fail("not valid JSON");
    if (!root.is_object()) return fail("the top level must be an object");

    // Check everything first, so a bad file changes nothing.
    Settings next = *this;
    // next starts from the present values, not from fresh defaults, so a second Parse() keeps what
    // an earlier one set for keys that are missing now.
    size_t count = 0;
    const Field* fields = Fields(&count);
    for (size_t i = 0; i < count; ++i) {
        const Field& f = fields[i];
        std::string notObject;
        const nlohmann::json* v = At(root, f.path, &notObject);
        if (!notObject.empty()) return fail("key \"" + notObject + "\" must be an object");
        if (!v) continue;  // the built-in default stands
        const std::string key = std::string("key \"") + f.path + "\"";
        // A JSON null counts as present, so it fails the type check rather than standing for the
        // default.
        if (auto* s = std::get_if<std::string Settings::*>(&f.member)) {
            if (!v->is_string()) return fail(key + " must be a string");
            next.*(*s) = v->get<std::string>();
        } else if (auto* n = std::get_if<int Settings::*>(&f.member)) {
            if (!v->is_number_integer()) return fail(key + " must be a whole number");
            // Unsigned first: a huge unsigned number must not wrap around into a small signed one.
            if (v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(INT32_MAX))
                return fail(key + " is out of range");
            // Unsigned values are at most INT32_MAX by now, so what can still be out of range is a
            // negative number such as -3000000000.
            const auto wide = v->get<int64_t>();
            if (wide < INT32_MIN || wide > INT32_MAX) return fail(key + " is out of range");
            next.*(*n) = static_cast<int>(wide);
        } else if (auto* b = std::get_if<bool Settings::*>(&f.member)) {
            if (!v->is_boolean()) return fail(key + " must be true or false");
            next.*(*b) = v->get<bool>();
        }
    }
    // The rows refer to strings inside next and are checked whether or not the file set them, so a
    // default must pass as well. The remote settings and analytics addresses may be empty and are
    // left to CheckBounds().
    const struct {
        const char* key;
        const std::string& link;
        bool mayBeFile;
    } links[] = {
        {"links.storeAppDetails", next.storePrefix_, false},
        {"links.privacypolicy", next.privacyPolicy_, false},
        {"links.moreGames", next.moreGames_, false},
        {"links.loadingScreenLink", next.loadingScreenLink_, true},
        {"links.gifAdsDropboxLink", next.gifAdsLink_, true},
    };
    if (next.downloadMaxBytes_ < 1024) return fail("key \"network.downloadMaxBytes\" must be at least 1024");
    if (next.downloadTimeout_ < 1 || next.downloadTimeout_ > 600)
        return fail("key \"network.downloadTimeoutSeconds\" must be 1 to 600");
    for (const auto& l : links) {
        const bool ok = l.mayBeFile ? HasScheme(l.link, {"http://", "https://", "file://"})
                                    : HasScheme(l.link, {"http://", "https://"});
        if (!ok)
            return fail(std::string("key \"") + l.key + "\" must be an " +
                        (l.mayBeFile ? "http, https or file address" : "http or https address"));
    }
    std::string why;
    if (!next.CheckBounds(&why)) return fail(why);
    for (auto* link : {&next.loadingScreenLink_, &next.gifAdsLink_, &next.privacyPolicy_, &next.moreGames_,
                       &next.remoteSettingsLink_})
        ReplaceAll(*link, "{assets}", assetsDir);
    *this = std::move(next);
    return true;
}

namespace {
const Settings* g_current = nullptr;
}

const Settings& Settings::Current() {
    // Built without Parse(), so the addresses in here still hold the literal {assets}.
    static const Settings defaults;
    return g_current ? *g_current : defaults;
}

// Only the pointer is kept: the object must stay alive until another one or null is set.
void Settings::SetCurrent(const Settings* s) { g_current = s; }

std::string Settings::StoreLink(const std::string& appId) const { return UrlOpener::StorePage(storePrefix_, appId); }

}  // namespace ws
