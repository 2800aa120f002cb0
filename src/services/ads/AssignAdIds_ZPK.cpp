/*
 * Keeps the ad ids, banner choices and placement sequences, and offers other code the banner,
 * interstitial and analytics calls. BindFrom fills the fields from the settings and has to run
 * before Awake, which lays stored values over some of them, records retention and starts the
 * network. After a delay, a newer remote configuration is written to the stored keys. Ids and
 * banner choices copied then are read at the next Awake, while the sequences are read from their
 * keys whenever a placement is called.
 */
#include "services/ads/AssignAdIds_ZPK.h"

#include <ctime>

#include "game/flow/Keys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/AdNetworkVireo.h"
#include "platform/services/Analytics.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/Settings.h"
#include "services/ads/AdsCaller_ZPK.h"
#include "services/ads/FailureGuard.h"
#include "services/ads/IntitializeAdmobAds_ZPK.h"
#include "services/ads/StartDate.h"

namespace ws {

int AssignAdIds_ZPK::adsCounter = 0;
Ref<AssignAdIds_ZPK> AssignAdIds_ZPK::instance;
std::string AssignAdIds_ZPK::_lovinid;

namespace {

// Headless runs keep their dates in UTC, so that every machine logs the same lines.
int64_t LocalOffsetSeconds() {
    if (Engine::Current().timeState().fixedEpochStart) return 0;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // tm_gmtoff counts seconds east of UTC with daylight saving included, for example 7200 at
    // UTC+2.
    localtime_r(&now, &local);
    return local.tm_gmtoff;
}

int64_t NowTicks() { return startdate::FromUnixSeconds(Time::localEpochSeconds()); }

}  // namespace

void AssignAdIds_ZPK::BindFrom(const Settings& s) {
    TestingInEditor = s.TestingInEditor();
    admobBanner = s.admobBanner();
    admobInterstial = s.admobInterstial();
    admobRewarded = s.admobRewarded();
    // A position that can't be parsed falls back to the bottom of the screen.
    adsPosition = admob::ParseAdPosition(s.adsPosition()).value_or(admob::AdPosition::Bottom);
    // Only 1 selects the simple banner, and below only 1 shows banners; any other number means
    // smart or hidden.
    bannerType = s.bannerType() == 1 ? BannerType::Simple_Banner : BannerType::Smart_Banner;
    showBanner = s.showBanner() == 1 ? ShowBannerEnum::showBanner : ShowBannerEnum::hideBanner;
    wantToSkipFirstAd = s.wantToSkipFirstAd();
    vireoId = s.vireoId();
    LovinID = s.LovinID();
    moreGames = s.moreGames();
    privacypolicy = s.privacypolicy();
    loadingScreenLink = s.loadingScreenLink();
    gifAdsDropboxLink = s.gifAdsDropboxLink();
    textToShare = s.textToShare();
    pause_ads_sequence = s.pause_ads_sequence();
    menu_ads_sequence = s.menu_ads_sequence();
    gameEnd_ads_sequence = s.gameEnd_ads_sequence();
    selection_ads_sequence = s.selection_ads_sequence();
    rewarded_ads_sequence = s.rewarded_ads_sequence();
}

void AssignAdIds_ZPK::Awake() {
    instance = this;
    // Static, so the count outlives scene changes; resetting it here makes the first-ad skip apply
    // again after each Awake.
    adsCounter = 0;
    Guarded([this] {
        GameObject::DontDestroyOnLoad(gameObject());
        admobBanner = keys::AdmobBanner.Get(admobBanner);
        admobInterstial = keys::AdmobInterstial.Get(admobInterstial);
        admobRewarded = keys::AdmobRewarded.Get(admobRewarded);
        // The key holds the enum's own integer, as UpdateAdIds writes it, not the 0 or 1 form that
        // BindFrom tests.
        showBanner = static_cast<ShowBannerEnum>(keys::ShowBanner.Get(static_cast<int>(showBanner)));
        bannerType = static_cast<BannerType>(keys::BannerType.Get(static_cast<int>(bannerType)));
        // The stored id goes to the static only; LovinID keeps its bound value, which UpdateAdIds
        // later uses as the fallback.
        _lovinid = keys::LovinID.Get(LovinID);
        SendRetentionAnalytics();
        Need(vireo::VireoSdk::Current(), "Vireo")->Initialize(keys::VireoId.Get(vireoId), false);
        rates_us = Settings::Current().rates_us();
        StartCoroutine(CallForUpdateAdIds());
    });
}

void AssignAdIds_ZPK::SendRetentionAnalytics() {
    // The offset affects only how the dates are printed; the span below comes from the raw ticks.
    const int64_t offset = LocalOffsetSeconds();
    std::optional<int64_t> stored;
    if (keys::StartDate.Exists()) {
        const std::string text = keys::StartDate.Get();
        stored = startdate::Decode(text);
        // A damaged date would otherwise stop this and every later start of the ads for good.
        if (!stored) Log::Error("StartDate \"" + text + "\" is not a stored date; starting the count again from now");
    }
    // Reached on the first start or after an unreadable date: the count begins now, so the span
    // reported is close to zero. Later starts keep the stored date untouched.
    if (!stored) {
        stored = NowTicks();
        keys::StartDate.Set(startdate::Encode(*stored));
    }
    oldDate_ = *stored;
    Log::Info("oldDate: " + startdate::FormatDate(oldDate_, offset));
    currentDate_ = NowTicks();
    Log::Info("Date : " + startdate::FormatDate(currentDate_, offset));
    const int64_t span = currentDate_ - oldDate_;
    // Integer division logs whole days, while the event below gets the fraction: a span of 36
    // hours logs 1 day and reports 1.5.
    Log::Info("Difference: " + startdate::FormatSpan(span) + " : Days : " + std::to_string(span / startdate::kTicksPerDay));
    const double days = static_cast<double>(span) / static_cast<double>(startdate::kTicksPerDay);
    SendAnalytics("Self Retention", "AssignAdIds", startdate::FormatNumber(days));
}

Task AssignAdIds_ZPK::CallForUpdateAdIds() {
    // Awake returns while this waits, so the remote values are read only after the delay, once per
    // Awake.
    co_await WaitSeconds(kUpdateDelaySeconds);
    UpdateAdIds();
}

void AssignAdIds_ZPK::UpdateAdIds() {
    RemoteSettings* remote = RemoteSettings::Current();
    const int remoteCounter = remote->GetInt("updateCounter", 0);
    // The counter acts as a version number: with 3 stored, a remote 3 changes nothing, while a
    // remote 4 is stored and copies every key below. A missing remote counter reads as 0.
    if (keys::UpdateCounter.Get() >= remoteCounter) return;
    keys::UpdateCounter.Set(remoteCounter);
    auto copyInt = [remote](const keys::IntKey& key, int fallback) { key.Set(remote->GetInt(key.name, fallback)); };
    auto copyString = [remote](const keys::StringKey& key, const std::string& fallback) {
        key.Set(remote->GetString(key.name, fallback));
    };
    // A value the remote lacks is written as its fallback. For the AdMob ids and banner choices
    // that is what Awake loaded; for the sequences, vireoId and LovinID it is the bound setting,
    // since Awake doesn't load stored values into those fields.
    copyInt(keys::PauseAdsSequence, pause_ads_sequence);
    copyInt(keys::MenuAdsSequence, menu_ads_sequence);
    copyInt(keys::SelectionAdsSequence, selection_ads_sequence);
    copyInt(keys::GameEndAdsSequence, gameEnd_ads_sequence);
    copyInt(keys::RewardedAdsSequence, rewarded_ads_sequence);
    copyInt(keys::ShowBanner, static_cast<int>(showBanner));
    copyInt(keys::BannerType, static_cast<int>(bannerType));
    copyInt(keys::ShowCB, 0);
    copyString(keys::AdmobBanner, admobBanner);
    copyString(keys::AdmobInterstial, admobInterstial);
    copyString(keys::AdmobRewarded, admobRewarded);
    copyString(keys::VireoId, vireoId);
    copyString(keys::LovinID, LovinID);
    // Read back at once, so unlike the ids this flag changes in the current run.
    CB_Promotion = keys::ShowCB.Get() != 0;
}

void AssignAdIds_ZPK::ShowBanner() {
    auto& view = IntitializeAdmobAds_ZPK::bannerView;
    // There is no view until a banner has been requested, and then there is nothing to show.
    if (!view) return;
    if (showBanner == ShowBannerEnum::showBanner)
        view->Show();
    else
        view->Destroy();
}

void AssignAdIds_ZPK::HideBanner() {
    auto& view = IntitializeAdmobAds_ZPK::bannerView;
    if (!view) return;
    // With banners switched off, hiding destroys the view, just as ShowBanner does.
    if (showBanner == ShowBannerEnum::showBanner)
        view->Hide();
    else
        view->Destroy();
}

void AssignAdIds_ZPK::DestoryBanner() {
    if (auto& view = IntitializeAdmobAds_ZPK::bannerView) view->Destroy();
}

void AssignAdIds_ZPK::RequestBanner() {
    if (showBanner != ShowBannerEnum::showBanner) return;
    // An existing view is shown again instead of requesting a second one; a new request goes out
    // only when there is none and the AdMob object exists.
    if (auto& view = IntitializeAdmobAds_ZPK::bannerView) {
        view->Show();
        return;
    }
    if (auto* admob = IntitializeAdmobAds_ZPK::_instance.get()) admob->RequestBanner();
}

void AssignAdIds_ZPK::CallInterstitialAd(Adspref adspref, bool oneToOne) {
    // Without a caller assigned, or once it is gone, the request is dropped silently.
    if (auto* caller = adCaller.get()) caller->CallingAdsThroughAssignIds(adspref, oneToOne);
}

void AssignAdIds_ZPK::SendAnalytics(const std::string& eventName, const std::string& callingFrom,
                                    const std::string& anyValue) {
    // The caller's name becomes the parameter's key, so retention arrives as "Self Retention" with
    // "AssignAdIds" mapped to the number of days.
    Analytics::Current()->CustomEvent(eventName, {{callingFrom, anyValue}});
}

void AssignAdIds_ZPK::SendAnalytics(const std::string& eventName) { Analytics::Current()->CustomEvent(eventName, {}); }

}  // namespace ws
