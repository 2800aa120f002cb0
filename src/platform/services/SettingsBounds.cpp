/*
 * Checks the network and simulated-ad settings that need more than the right JSON type: address
 * form, permitted words and number ranges. Settings::Parse() calls it on its working copy before
 * replacing the live object, so a refusal leaves the current settings alone. It stops at the first
 * bad key and writes one line naming it to why, which must not be null.
 */
#include <arpa/inet.h>

#include "platform/services/AdNetworkSimulation.h"
#include "platform/services/Reachability.h"
#include "platform/services/Settings.h"

namespace ws {

namespace {
constexpr size_t kMaxAddress = 2048;

bool WebOrFile(const std::string& s, bool fileToo) {
    return s.starts_with("http://") || s.starts_with("https://") || (fileToo && s.starts_with("file://"));
}
}  // namespace

// The keys the network and ad code read, checked before any is used.
bool Settings::CheckBounds(std::string* why) const {
    auto bad = [why](const char* key, const std::string& what) {
        *why = std::string("key \"") + key + "\" " + what;
        return false;
    };
    in_addr probe{};
    // For AF_INET, inet_pton takes numeric dotted addresses, so a host name such as localhost
    // fails, as does an empty text.
    if (inet_pton(AF_INET, probeAddress_.c_str(), &probe) != 1)
        return bad("network.probeAddress", "must be an IPv4 address such as 127.0.0.1");
    // An empty address passes. The prefix match is case-sensitive, and {assets} is still
    // unexpanded here.
    if (remoteSettingsLink_.size() > kMaxAddress || (!remoteSettingsLink_.empty() && !WebOrFile(remoteSettingsLink_, true)))
        return bad("links.remoteSettings", "must be a file://, http:// or https:// address");
    if (analyticsCollector_.size() > kMaxAddress || (!analyticsCollector_.empty() && !WebOrFile(analyticsCollector_, false)))
        return bad("links.analyticsCollector", "must be empty or an http:// or https:// address");
    if (!Reachability::ParseOverride(reachability_))
        return bad("network.reachability", "must be \"auto\", \"none\", \"carrier\" or \"local\"");
    if (probe_ != "auto" && probe_ != "echo") return bad("network.probe", "must be \"auto\" or \"echo\"");
    const std::pair<const char*, const std::string*> scripts[] = {
        {"ads.simulation.admob", &simAdMob_}, {"ads.simulation.applovin", &simAppLovin_}, {"ads.simulation.vireo", &simVireo_}};
    // The length is tested first, so an overlong text never reaches the parser.
    for (const auto& [key, text] : scripts)
        if (text->size() > 256 || !AdFillScript::Parse(*text))
            return bad(key, "must be up to 16 of \"fill\", \"fail\" and \"timeout\", separated by commas");
    if (simLatencyMs_ < 0 || simLatencyMs_ > 60000) return bad("ads.simulation.latencyMs", "must be from 0 to 60000");
    if (simAdSeconds_ < 1 || simAdSeconds_ > 120) return bad("ads.simulation.adSeconds", "must be from 1 to 120");
    return true;
}

}  // namespace ws
