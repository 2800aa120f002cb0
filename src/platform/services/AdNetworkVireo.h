#pragma once
#include <functional>
#include <string>

namespace ws::vireo {

// What the game relies on of the Vireo video network: start with a game id, then per placement
// (the default one, or "rewardedVideo") whether an ad is ready and show it, optionally with a
// result callback run on the main thread.
enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

inline constexpr const char* kRewardedPlacement = "rewardedVideo";

class VireoSdk {
public:
    virtual ~VireoSdk() = default;
    // The current SDK; without one set, the simulated network with its default settings.
    static VireoSdk* Current();
    // Null goes back to the default simulation. The caller keeps ownership.
    static void SetCurrent(VireoSdk* sdk);

    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isInitialized() const = 0;
    // An empty placement is the default one.
    virtual bool IsReady(const std::string& placement = {}) = 0;
    virtual void Show(const std::string& placement = {}, ShowOptions options = {}) = 0;
};

const char* ShowResultName(ShowResult r);

}  // namespace ws::vireo
