#pragma once
#include <cstddef>
#include <string>

namespace ws {

// The build's settings (assets/settings.json): names, addresses, ad ids, switches. Every key has
// a built-in default that reaches only loopback or bundled file:// data; the file overrides them.
// "{assets}" in an address becomes the assets folder when the file is loaded.
class Settings {
public:
    static constexpr size_t kMaxFileBytes = size_t{1} << 20;

    // Reads and checks `path`. False with one line naming the file and the key when the file is
    // missing, not JSON, or holds a value of the wrong type; the defaults stay in place then.
    bool Load(const std::string& path, const std::string& assetsDir, std::string* error);
    // Same, from text (`name` is what errors call it).
    bool Parse(const std::string& text, const std::string& name, const std::string& assetsDir,
               std::string* error);

    // --- identity and links (a person opens the links in a browser)
    const std::string& productName() const { return productName_; }
    const std::string& applicationId() const { return applicationId_; }
    const std::string& storeAppDetailsPrefix() const { return storePrefix_; }
    // The store's app-details page for an application id.
    // The id is percent-encoded: it may come from a downloaded descriptor.
    std::string StoreLink(const std::string& appId) const;
    std::string rates_us() const { return StoreLink(applicationId_); }
    const std::string& privacypolicy() const { return privacyPolicy_; }
    const std::string& moreGames() const { return moreGames_; }
    const std::string& textToShare() const { return textToShare_; }

    // --- what the game fetches or probes by itself
    const std::string& loadingScreenLink() const { return loadingScreenLink_; }
    const std::string& gifAdsDropboxLink() const { return gifAdsLink_; }
    const std::string& probeAddress() const { return probeAddress_; }
    // Bounds of every promotion download: bytes and whole seconds.
    int downloadMaxBytes() const { return downloadMaxBytes_; }
    int downloadTimeoutSeconds() const { return downloadTimeout_; }
    // The remote ad configuration (file://, http:// or https://) and an optional analytics
    // collector (http:// or https://; empty: the events stay in analytics.jsonl).
    const std::string& remoteSettingsLink() const { return remoteSettingsLink_; }
    const std::string& analyticsCollector() const { return analyticsCollector_; }
    // "auto" (the machine's interfaces), "none", "carrier" or "local".
    const std::string& reachability() const { return reachability_; }
    // The connectivity probe: "echo" always sends the real echo request; "auto" does so in a
    // window, while a headless run gets an answer at once.
    const std::string& probe() const { return probe_; }

    // --- ads
    const std::string& admobBanner() const { return admobBanner_; }
    const std::string& admobInterstial() const { return admobInterstitial_; }
    const std::string& admobRewarded() const { return admobRewarded_; }
    const std::string& vireoId() const { return vireoId_; }
    // Secret-like: never written to the log.
    const std::string& LovinID() const { return lovinId_; }
    const std::string& adsPosition() const { return adsPosition_; }
    int bannerType() const { return bannerType_; }
    int showBanner() const { return showBanner_; }
    bool wantToSkipFirstAd() const { return skipFirstAd_; }
    int pause_ads_sequence() const { return pauseSeq_; }
    int menu_ads_sequence() const { return menuSeq_; }
    int gameEnd_ads_sequence() const { return gameEndSeq_; }
    int selection_ads_sequence() const { return selectionSeq_; }
    int rewarded_ads_sequence() const { return rewardedSeq_; }

    // --- the simulated ad networks: how each answers its loads in turn ("fill", "fail",
    // "timeout", comma-separated, at most 16), after how long, and how long an ad plays
    const std::string& simulatedAdMob() const { return simAdMob_; }
    const std::string& simulatedAppLovin() const { return simAppLovin_; }
    const std::string& simulatedVireo() const { return simVireo_; }
    int simulatedLatencyMs() const { return simLatencyMs_; }
    int simulatedAdSeconds() const { return simAdSeconds_; }
    // Whether the screens' interstitial callers are placed (off: they stay plain objects).
    bool adPlacements() const { return adPlacements_; }

    // --- test switches
    bool TestingInEditor() const { return testingInEditor_; }
    bool logOn() const { return logOn_; }

    // The settings the game reads (the program's; built-in defaults until it sets one).
    static const Settings& Current();
    static void SetCurrent(const Settings* s);

private:
    struct Field;
    static const Field* Fields(size_t* count);
    bool CheckBounds(std::string* why) const;

    std::string productName_ = "Whisker Salon";
    std::string applicationId_ = "com.whiskersalon.game";
    std::string storePrefix_ = "http://127.0.0.1:8088/store/apps/details?id=";
    std::string privacyPolicy_ = "http://127.0.0.1:8088/privacy";
    std::string moreGames_ = "http://127.0.0.1:8088/more-games";
    std::string textToShare_ = "Look at my salon style!";
    std::string loadingScreenLink_ = "file://{assets}/samples/promo.json";
    std::string gifAdsLink_ = "file://{assets}/samples/gif_promo.json";
    std::string probeAddress_ = "127.0.0.1";
    int downloadMaxBytes_ = 8 << 20;
    int downloadTimeout_ = 20;
    std::string remoteSettingsLink_ = "file://{assets}/samples/remote_settings.json";
    std::string analyticsCollector_;
    std::string reachability_ = "auto";
    std::string probe_ = "auto";
    std::string simAdMob_ = "fill";
    std::string simAppLovin_ = "fill";
    std::string simVireo_ = "fill";
    int simLatencyMs_ = 1000;
    int simAdSeconds_ = 10;
    bool adPlacements_ = true;
    std::string admobBanner_ = "admob-banner-unit-placeholder";
    std::string admobInterstitial_ = "admob-interstitial-unit-placeholder";
    std::string admobRewarded_ = "admob-rewarded-unit-placeholder";
    std::string vireoId_ = "vireo-game-id-placeholder";
    std::string lovinId_ = "applovin-sdk-key-placeholder";
    std::string adsPosition_ = "Bottom";
    int bannerType_ = 1;
    int showBanner_ = 1;
    bool skipFirstAd_ = true;
    int pauseSeq_ = 0;
    int menuSeq_ = 0;
    int gameEndSeq_ = 0;
    int selectionSeq_ = 0;
    int rewardedSeq_ = 0;
    bool testingInEditor_ = false;
    bool logOn_ = false;
};

}  // namespace ws
