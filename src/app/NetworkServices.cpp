/*
 * Builds the desktop and simulated versions of the game's outward services from the settings and
 * publishes each one through its interface's static SetCurrent. The members own the objects and
 * the SetCurrent slots get raw pointers, so the slots have to be cleared before the members go.
 * Construction comes first and publishing second: no slot is filled until all the objects exist.
 */
#include "app/NetworkServices.h"

#include "platform/core/Log.h"
#include "platform/services/AdNetworkSimulation.h"
#include "platform/services/Analytics.h"
#include "platform/services/Ping.h"
#include "platform/services/Reachability.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/Settings.h"
#include "services/ads/MediatedRewardedVideo.h"

namespace ws {

namespace {
// The settings were checked when they were read; these fall back only for safety.
AdFillScript Script(const std::string& text) { return AdFillScript::Parse(text).value_or(AdFillScript{}); }
}  // namespace

NetworkServices::NetworkServices(const Settings& s, const std::string& analyticsPath, bool headless) {
    remote_ = std::make_unique<DesktopRemoteSettings>(s.remoteSettingsLink(), headless);
    analytics_ = std::make_unique<FileAnalytics>(analyticsPath, s.analyticsCollector());
    // A scripted run must not depend on the machine's interfaces: "auto" is a local network there.
    auto reach = Reachability::ParseOverride(s.reachability()).value_or(std::nullopt);
    // Text that does not parse and text that parses to no override both arrive here as an empty
    // reach, so both become the local network in a headless run. An override that names a state is
    // kept, headless or not.
    if (headless && !reach) reach = NetworkReachability::ReachableViaLocalAreaNetwork;
    reachability_ = std::make_unique<DesktopReachability>(reach);
    // Nor on whether it may send echo requests: without them every verdict would be "no".
    if (headless && s.probe() == "auto")
        ping_ = std::make_unique<AnsweringPingService>();
    else if (headless)
        ping_ = std::make_unique<DesktopPingService>(kHeadlessReplyWaitMs, true);
    else
        ping_ = std::make_unique<DesktopPingService>();
    rewardedVideo_ = std::make_unique<MediatedRewardedVideo>();
    // One configuration holds the fill scripts of all three networks, and each simulation is given
    // the whole of it, so they share the same latency and ad length.
    AdSimulationConfig ads;
    ads.admob = Script(s.simulatedAdMob());
    ads.applovin = Script(s.simulatedAppLovin());
    ads.vireo = Script(s.simulatedVireo());
    // Milliseconds to seconds: 250 gives 0.25.
    ads.latencySeconds = static_cast<float>(s.simulatedLatencyMs()) / 1000.0f;
    ads.adSeconds = static_cast<float>(s.simulatedAdSeconds());
    admob_ = std::make_unique<SimulatedAdMob>(ads);
    applovin_ = std::make_unique<SimulatedAppLovin>(ads);
    vireo_ = std::make_unique<SimulatedVireo>(ads);
    RemoteSettings::SetCurrent(remote_.get());
    Analytics::SetCurrent(analytics_.get());
    Reachability::SetCurrent(reachability_.get());
    PingService::SetCurrent(ping_.get());
    admob::AdMobSdk::SetCurrent(admob_.get());
    AppLovinSdk::SetCurrent(applovin_.get());
    vireo::VireoSdk::SetCurrent(vireo_.get());
    RewardedVideoRequest::SetCurrent(rewardedVideo_.get());
}

// The body runs before the members are destroyed, so no slot is left pointing at a freed object.
// Slots are cleared in the reverse of the order in which they were filled.
NetworkServices::~NetworkServices() {
    RewardedVideoRequest::SetCurrent(nullptr);
    vireo::VireoSdk::SetCurrent(nullptr);
    AppLovinSdk::SetCurrent(nullptr);
    admob::AdMobSdk::SetCurrent(nullptr);
    PingService::SetCurrent(nullptr);
    Reachability::SetCurrent(nullptr);
    Analytics::SetCurrent(nullptr);
    RemoteSettings::SetCurrent(nullptr);
}

}  // namespace ws
