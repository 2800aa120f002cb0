#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ws::admob {

// What the game relies on of the AdMob SDK: banners, interstitials and the shared rewarded
// video, each with its event handlers, and requests marked for child-directed treatment.
// Events reach the handlers on the main thread.

struct AdRequest {
    bool tagForChildDirectedTreatment = false;
};

class AdRequestBuilder {
public:
    AdRequestBuilder& TagForChildDirectedTreatment(bool on) {
        request_.tagForChildDirectedTreatment = on;
        return *this;
    }
    AdRequest Build() const { return request_; }

private:
    AdRequest request_;
};

enum class AdSize { Banner, SmartBanner };
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
// "Top", "Bottom", "TopLeft", ...; nullopt for anything else.
std::optional<AdPosition> ParseAdPosition(std::string_view text);

struct Reward {
    std::string Type;
    double Amount = 0;
};

using Handler = std::function<void()>;
using FailHandler = std::function<void(const std::string& message)>;

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    Handler OnAdLoaded, OnAdOpening, OnAdClosed, OnAdLeavingApplication;
    FailHandler OnAdFailedToLoad;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class RewardBasedVideoAd {
public:
    virtual ~RewardBasedVideoAd() = default;
    Handler OnAdLoaded, OnAdOpening, OnAdStarted, OnAdClosed, OnAdLeavingApplication;
    FailHandler OnAdFailedToLoad;
    std::function<void(const Reward&)> OnAdRewarded;

    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class BannerView {
public:
    virtual ~BannerView() = default;
    Handler OnAdLoaded, OnAdOpening, OnAdClosed, OnAdLeavingApplication;
    FailHandler OnAdFailedToLoad;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

class AdMobSdk {
public:
    virtual ~AdMobSdk() = default;
    // The current SDK; without one set, the simulated network with its default settings.
    static AdMobSdk* Current();
    // Null goes back to the default simulation. The caller keeps ownership.
    static void SetCurrent(AdMobSdk* sdk);

    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    // The SDK's one rewarded-video object, the same on every call.
    virtual std::shared_ptr<RewardBasedVideoAd> RewardBasedVideoInstance() = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
};

}  // namespace ws::admob
