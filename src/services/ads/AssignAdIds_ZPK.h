#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/services/AdNetworkAdMob.h"
#include "services/ads/Adspref.h"

namespace ws {

class AdsCaller_ZPK;
class Settings;

enum class BannerType { Simple_Banner = 1, Smart_Banner = 2 };
enum class ShowBannerEnum { hideBanner = 0, showBanner = 1 };

// The ad settings holder: one for the whole run (it survives scene loads). It keeps the ad ids,
// banner settings, placement sequences and counters, and the addresses other screens read; at
// creation it loads the stored values, sends the retention event, starts Vireo and, three
// seconds later, copies a newer remote ad configuration into the store.
class AssignAdIds_ZPK : public Behaviour {
public:
    bool TestingInEditor = false;
    static int adsCounter;                   // interstitial callers enabled since creation
    static Ref<AssignAdIds_ZPK> instance;    // a later holder replaces an earlier one
    Ref<AdsCaller_ZPK> adCaller;
    std::string admobBanner;
    std::string admobInterstial;
    std::string admobRewarded;
    admob::AdPosition adsPosition = admob::AdPosition::Bottom;
    BannerType bannerType = BannerType::Simple_Banner;
    ShowBannerEnum showBanner = ShowBannerEnum::showBanner;
    bool CB_Promotion = false;
    bool wantToSkipFirstAd = true;
    std::string vireoId;
    std::string LovinID;
    static std::string _lovinid;             // the effective AppLovin key
    std::string moreGames;
    std::string privacypolicy;
    std::string rates_us;
    std::string loadingScreenLink;
    std::string gifAdsDropboxLink;
    std::string textToShare;
    int pause_ads_sequence = 0;
    int menu_ads_sequence = 0;
    int gameEnd_ads_sequence = 0;
    int selection_ads_sequence = 0;
    int rewarded_ads_sequence = 0;
    int interAdsCounter = 1;
    int videoAdsCounter = 1;

    // The scene data's values for a holder: every field above from the build's settings.
    void BindFrom(const Settings& s);

    void Awake() override;

    void ShowBanner();
    void HideBanner();
    void DestoryBanner();
    void RequestBanner();
    void CallInterstitialAd(Adspref adspref, bool oneToOne);
    void SendAnalytics(const std::string& eventName, const std::string& callingFrom, const std::string& anyValue);
    void SendAnalytics(const std::string& eventName);
    void SendRetentionAnalytics();
    Task CallForUpdateAdIds();
    void UpdateAdIds();

    // The moments of the last retention computation, in UTC ticks.
    int64_t oldDateTicks() const { return oldDate_; }
    int64_t currentDateTicks() const { return currentDate_; }

    static constexpr float kUpdateDelaySeconds = 3.0f;

private:
    int64_t oldDate_ = 0;
    int64_t currentDate_ = 0;
};

}  // namespace ws
