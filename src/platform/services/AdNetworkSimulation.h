#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/services/AdNetworkAdMob.h"
#include "platform/services/AdNetworkAppLovin.h"
#include "platform/services/AdNetworkVireo.h"

namespace ws {

class Button;
class Image;
class Text;

// How a simulated network answers its n-th load: with an ad, with a failure, or never.
enum class AdFill { Fill, Fail, Timeout };

// The answers of one network's loads in turn, repeated: "fill", "fail,fill", "timeout", ...
struct AdFillScript {
    std::vector<AdFill> steps{AdFill::Fill};
    static constexpr size_t kMaxSteps = 16;
    // Nullopt for an empty script, an unknown word or more than kMaxSteps steps.
    static std::optional<AdFillScript> Parse(std::string_view text);
};

struct AdSimulationConfig {
    AdFillScript admob, applovin, vireo;
    float latencySeconds = 1.0f;  // from a load to its answer
    float adSeconds = 10.0f;      // length of a full-screen ad; a rewarded video rewards at its end
    // Every full-screen ad can be closed by its cross from this moment on.
    static constexpr float kCloseAfterSeconds = 5.0f;
    static constexpr float kCloseSize = 130.0f;  // canvas units; a child's finger needs 120
};

// Runs the simulated networks' timers on game time, on the main thread, from a persistent
// object "AdNetworks" made on first use. Events are raised from here, never from inside the
// game's call that caused them.
class AdSimulationHost : public Behaviour {
public:
    static AdSimulationHost* Get();
    // `fn` runs at the first frame at least `seconds` from now (0: the next frame).
    void After(float seconds, std::function<void()> fn);
    void Update() override;
    size_t pending() const { return timers_.size(); }

private:
    struct Timer {
        double due;
        uint64_t seq;
        std::function<void()> fn;
    };
    std::vector<Timer> timers_;
    uint64_t seq_ = 0;
};

enum class FullScreenKind { Interstitial, Rewarded };

// One full-screen ad drawn over the game (its own top canvas, which takes every touch): the
// network's name and a creative, a close cross after five seconds, and for rewarded videos a
// countdown that must run out before the reward.
class FullScreenAd : public Behaviour {
public:
    struct Setup {
        std::string network;
        FullScreenKind kind = FullScreenKind::Interstitial;
        float seconds = 10.0f;
        std::function<void()> onReward;                 // rewarded: watched to the end
        std::function<void(bool watchedToEnd)> onClosed;  // by the cross
    };
    // Null when another full-screen ad is showing.
    static FullScreenAd* Show(Setup setup);
    static FullScreenAd* Showing();

    void Update() override;
    // The cross: does nothing before it is shown.
    void Close();
    float elapsed() const { return elapsed_; }
    bool closable() const;
    bool watchedToEnd() const { return elapsed_ >= setup_.seconds; }
    Button* closeButton() const { return close_; }

    static constexpr int kSortingOrder = 30000;

private:
    void Build();
    Setup setup_;
    float elapsed_ = 0;
    bool rewarded_ = false;
    bool closed_ = false;
    bool pausedBefore_ = false;
    Button* close_ = nullptr;
    Image* ring_ = nullptr;
    Text* seconds_ = nullptr;
};

// A banner strip at the top or bottom of the screen. It lets touches through: a child's tap
// near the edge should reach the game, not the ad.
class AdBannerStrip : public Behaviour {
public:
    static AdBannerStrip* Make(const std::string& network, admob::AdSize size, admob::AdPosition position);
    static constexpr int kSortingOrder = 29000;
};

// The three networks as simulations: loads answered after the latency by their fill scripts,
// full-screen ads as above, the real SDKs' event names and texts.
class SimulatedAdMob : public admob::AdMobSdk {
public:
    explicit SimulatedAdMob(AdSimulationConfig config = {});
    std::shared_ptr<admob::InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<admob::RewardBasedVideoAd> RewardBasedVideoInstance() override;
    std::shared_ptr<admob::BannerView> CreateBanner(const std::string& adUnitId, admob::AdSize size,
                                                    admob::AdPosition position) override;
    // The answer of the next load (in script order); a request not marked child-directed is
    // refused with a failure.
    AdFill Answer(const admob::AdRequest& request);
    const AdSimulationConfig& config() const { return config_; }
    int requests = 0;            // every load asked for
    int childDirectedRequests = 0;

private:
    AdSimulationConfig config_;
    size_t cursor_ = 0;
    std::shared_ptr<admob::RewardBasedVideoAd> rewarded_;
};

class SimulatedAppLovin : public AppLovinSdk {
public:
    explicit SimulatedAppLovin(AdSimulationConfig config = {});
    void SetSdkKey(const std::string& key) override { keySet_ = !key.empty(); }
    void InitializeSdk() override { initialized_ = true; }
    void PreloadInterstitial() override;
    bool HasPreloadedInterstitial() override { return interReady_; }
    void ShowInterstitial() override;
    void LoadRewardedInterstitial() override;
    bool IsIncentInterstitialReady() override { return rewardedReady_; }
    void ShowRewardedInterstitial() override;
    bool initialized() const { return initialized_; }

private:
    AdFill NextFill();
    void Send(std::string ev);
    AdSimulationConfig config_;
    size_t cursor_ = 0;
    bool keySet_ = false, initialized_ = false;
    bool interReady_ = false, rewardedReady_ = false;
    uint64_t interLoad_ = 0, rewardedLoad_ = 0;  // a newer load replaces an older one
};

class SimulatedVireo : public vireo::VireoSdk {
public:
    explicit SimulatedVireo(AdSimulationConfig config = {});
    void Initialize(const std::string& gameId, bool testMode) override;
    bool isInitialized() const override { return initialized_; }
    bool IsReady(const std::string& placement) override;
    void Show(const std::string& placement, vireo::ShowOptions options) override;

    static constexpr float kRetrySeconds = 5.0f;  // the SDK loads again by itself after a failure

private:
    struct Placement {
        bool ready = false;
        uint64_t load = 0;
    };
    Placement& At(const std::string& placement) { return placement == vireo::kRewardedPlacement ? rewarded_ : video_; }
    void Load(const std::string& placement);
    AdSimulationConfig config_;
    size_t cursor_ = 0;
    bool initialized_ = false;
    Placement video_, rewarded_;
};

}  // namespace ws
