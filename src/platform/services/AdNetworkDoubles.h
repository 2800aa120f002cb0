/*
 * Stands in for the ad SDKs in tests. Loading and showing only leave records, and no event follows
 * by itself: a test sets the ready fields, calls handlers such as OnAdLoaded on the recorded
 * objects, passes AppLovin texts to Deliver, or ends a Vireo show with Finish. Records and
 * counters are never reset here, so they cover the double's whole life. AdMob and AppLovin doubles
 * are installed through SetCurrent, which leaves ownership with the test.
 */
#pragma once
// Scriptable doubles of the three ad networks: they record what the game asked, answer the
// availability questions from plain fields, and let a test raise any event by hand.
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AdNetworkAdMob.h"
#include "platform/services/AdNetworkAppLovin.h"
#include "platform/services/AdNetworkVireo.h"

namespace ws {

// Each ad created is shared between the game and the lists below, so a test can still reach it
// after the game has let go.
class ScriptedAdMob : public admob::AdMobSdk {
public:
    struct Interstitial : admob::InterstitialAd {
        std::string unit;
        // Changed only by the test: neither LoadAd nor Show touches it, so a shown ad still counts
        // as loaded until the test clears it.
        bool loaded = false;
        int loads = 0, shows = 0;
        std::vector<admob::AdRequest> requests;
        void LoadAd(const admob::AdRequest& r) override {
            ++loads;
            requests.push_back(r);
        }
        bool IsLoaded() const override { return loaded; }
        void Show() override { ++shows; }
    };
    struct Rewarded : admob::RewardBasedVideoAd {
        bool loaded = false;
        int loads = 0, shows = 0;
        // Runs in step with requests: entry k of both belongs to the same load.
        std::vector<std::string> units;
        std::vector<admob::AdRequest> requests;
        void LoadAd(const admob::AdRequest& r, const std::string& unit) override {
            ++loads;
            requests.push_back(r);
            units.push_back(unit);
        }
        bool IsLoaded() const override { return loaded; }
        void Show() override { ++shows; }
    };
    struct Banner : admob::BannerView {
        std::string unit;
        admob::AdSize size{};
        admob::AdPosition position{};
        int loads = 0, shows = 0, hides = 0, destroys = 0;
        std::vector<admob::AdRequest> requests;
        void LoadAd(const admob::AdRequest& r) override {
            ++loads;
            requests.push_back(r);
        }
        void Show() override { ++shows; }
        void Hide() override { ++hides; }
        // Only counted: the banner stays in the list and goes on recording later calls.
        void Destroy() override { ++destroys; }
    };

    std::vector<std::shared_ptr<Interstitial>> interstitials;
    std::vector<std::shared_ptr<Banner>> banners;
    // Made together with the double, so a test can set fields on it before the game first asks for
    // it.
    std::shared_ptr<Rewarded> rewarded = std::make_shared<Rewarded>();

    // Asking twice for the same unit gives two objects, listed in the order of creation.
    std::shared_ptr<admob::InterstitialAd> CreateInterstitial(const std::string& unit) override {
        auto i = std::make_shared<Interstitial>();
        i->unit = unit;
        interstitials.push_back(i);
        return i;
    }
    std::shared_ptr<admob::RewardBasedVideoAd> RewardBasedVideoInstance() override { return rewarded; }
    std::shared_ptr<admob::BannerView> CreateBanner(const std::string& unit, admob::AdSize size,
                                                    admob::AdPosition position) override {
        auto b = std::make_shared<Banner>();
        b->unit = unit;
        b->size = size;
        b->position = position;
        banners.push_back(b);
        return b;
    }
};

// Actions go into one list, so their order across methods can be checked. The two readiness
// questions leave no entry, and neither does SetUnityAdListener, which is not virtual; its name is
// read through listener().
class ScriptedAppLovin : public AppLovinSdk {
public:
    std::vector<std::string> calls;  // "SetSdkKey:<key>", "InitializeSdk", "PreloadInterstitial", ...
    // Showing an ad does not reset these; the test does.
    bool interReady = false, rewardedReady = false;
    void SetSdkKey(const std::string& key) override { calls.push_back("SetSdkKey:" + key); }
    void InitializeSdk() override { calls.push_back("InitializeSdk"); }
    void PreloadInterstitial() override { calls.push_back("PreloadInterstitial"); }
    bool HasPreloadedInterstitial() override { return interReady; }
    void ShowInterstitial() override { calls.push_back("ShowInterstitial"); }
    void LoadRewardedInterstitial() override { calls.push_back("LoadRewardedInterstitial"); }
    bool IsIncentInterstitialReady() override { return rewardedReady; }
    void ShowRewardedInterstitial() override { calls.push_back("ShowRewardedInterstitial"); }
    // Compares whole texts: after one InitializeSdk and two ShowInterstitial,
    // Count("ShowInterstitial") is 2. A key is part of its entry, so "SetSdkKey" alone does not
    // match it.
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }
};

class ScriptedVireo : public vireo::VireoSdk {
public:
    // One call of Show, with the callback kept so that it can be run later.
    struct Shown {
        std::string placement;
        std::function<void(vireo::ShowResult)> result;
    };
    std::string gameId;
    bool testMode = true;
    int initializations = 0;
    bool videoReady = false, rewardedReady = false;
    std::vector<Shown> shown;
    void Initialize(const std::string& id, bool test) override {
        gameId = id;
        testMode = test;
        ++initializations;
    }
    // True from the first Initialize on, with no delay and no way to fail.
    bool isInitialized() const override { return initializations > 0; }
    bool IsReady(const std::string& placement) override {
        // Any name but the rewarded placement, even an unknown one, is answered by videoReady.
        return placement == vireo::kRewardedPlacement ? rewardedReady : videoReady;
    }
    void Show(const std::string& placement, vireo::ShowOptions options) override {
        // Recorded even when the placement is not ready; the callback waits for Finish.
        shown.push_back({placement, options.resultCallback});
    }
    // Ends the last show with `r`, as the network would.
    void Finish(vireo::ShowResult r) {
        // Without a show, or with an empty callback, nothing happens. The entry stays, so a second
        // Finish calls the same callback again; earlier shows are reached through `shown`.
        if (!shown.empty() && shown.back().result) shown.back().result(r);
    }
};

}  // namespace ws
