#pragma once
#include <memory>
#include <string>

namespace ws {

class Settings;
class DesktopRemoteSettings;
class FileAnalytics;
class DesktopReachability;
class PingService;
class SimulatedAdMob;
class SimulatedAppLovin;
class SimulatedVireo;
class MediatedRewardedVideo;

// The program's remote settings, analytics, reachability, echo probe, ad networks and the lock
// buttons' rewarded-video requests (through the mediation), made from
// the settings and put in place for the game; taken away again when it goes. Made before the
// engine and gone after it, so no frame sees them missing.
class NetworkServices {
public:
    // headless: the remote settings and each probe's outcome are waited for, reachability
    // "auto" means a local network and probe "auto" an answer at once, so a scripted run plays
    // the same on every machine.
    NetworkServices(const Settings& settings, const std::string& analyticsPath, bool headless);
    ~NetworkServices();
    NetworkServices(const NetworkServices&) = delete;
    NetworkServices& operator=(const NetworkServices&) = delete;

private:
    std::unique_ptr<DesktopRemoteSettings> remote_;
    std::unique_ptr<FileAnalytics> analytics_;
    std::unique_ptr<DesktopReachability> reachability_;
    std::unique_ptr<PingService> ping_;
    std::unique_ptr<SimulatedAdMob> admob_;
    std::unique_ptr<SimulatedAppLovin> applovin_;
    std::unique_ptr<SimulatedVireo> vireo_;
    std::unique_ptr<MediatedRewardedVideo> rewardedVideo_;
    static constexpr int kHeadlessReplyWaitMs = 1000;
};

}  // namespace ws
