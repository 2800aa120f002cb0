/*
 * Keeps one AdMob interstitial, rewarded video and banner in class-wide slots and wires their
 * events. Start requests the first two; banners come from RequestBanner, called directly or by the
 * CallBanner loop. A request obtains the ad object, fills its slot, attaches handlers and then
 * loads. Closing an interstitial or earning a reward messages the waiting lock and loads the next
 * ad. Because the slots are static, the handlers need not capture an adapter.
 */
#include "services/ads/IntitializeAdmobAds_ZPK.h"

#include "platform/core/Log.h"
#include "services/ads/AdWaiters.h"
#include "services/ads/AssignAdIds_ZPK.h"
#include "services/ads/FailureGuard.h"
#include "services/ads/InterstitialBasedItemsUnlocking_ZPK.h"
#include "services/ads/WatchRewardedVideoAd_ZPK.h"

namespace ws {

std::shared_ptr<admob::BannerView> IntitializeAdmobAds_ZPK::bannerView;
std::shared_ptr<admob::InterstitialAd> IntitializeAdmobAds_ZPK::interstitial;
std::shared_ptr<admob::RewardBasedVideoAd> IntitializeAdmobAds_ZPK::rewardBasedVideo;
Ref<IntitializeAdmobAds_ZPK> IntitializeAdmobAds_ZPK::_instance;

namespace {

// Throws ServiceFailure when there is no holder, so it belongs inside Guarded.
AssignAdIds_ZPK* Holder() { return Need(AssignAdIds_ZPK::instance.get(), "AssignAdIds_ZPK.instance"); }

void LogLine(const char* line) { Log::Info(line); }

// Banner and interstitial handlers share their lines.
void AttachCommon(admob::Handler& loaded, admob::FailHandler& failed, admob::Handler& opening,
                  admob::Handler& leaving) {
    loaded = [] { LogLine("HandleAdLoaded event received"); };
    failed = [](const std::string& message) { Log::Info("HandleFailedToReceiveAd event received with message: " + message); };
    opening = [] { LogLine("HandleAdOpened event received"); };
    leaving = [] { LogLine("HandleAdLeavingApplication event received"); };
}

void LoadNextInterstitial() {
    if (IntitializeAdmobAds_ZPK::interstitial) IntitializeAdmobAds_ZPK::interstitial->LoadAd(IntitializeAdmobAds_ZPK::BuildRequest());
}

// Prefers the live adapter. Without one it loads through the slot directly, provided the holder is
// there to give the ad id; otherwise no load starts and nothing is reported.
void LoadNextRewarded() {
    if (auto* adapter = IntitializeAdmobAds_ZPK::_instance.get())
        adapter->LoadRewardBasedVideo();
    else if (IntitializeAdmobAds_ZPK::rewardBasedVideo && AssignAdIds_ZPK::instance)
        IntitializeAdmobAds_ZPK::rewardBasedVideo->LoadAd(IntitializeAdmobAds_ZPK::BuildRequest(),
                                                          AssignAdIds_ZPK::instance->admobRewarded);
}

}  // namespace

admob::AdRequest IntitializeAdmobAds_ZPK::BuildRequest() {
    return admob::AdRequestBuilder().TagForChildDirectedTreatment(true).Build();
}

void IntitializeAdmobAds_ZPK::ClearSlots() {
    bannerView.reset();
    interstitial.reset();
    rewardBasedVideo.reset();
    _instance.reset();
}

void IntitializeAdmobAds_ZPK::Start() {
    _instance = this;
    Guarded([this] {
        // Each request guards itself, so a failed interstitial does not stop the rewarded video
        // from loading.
        RequestAdmobInterstitial();
        CallRewardBasedVideo();
    });
}

void IntitializeAdmobAds_ZPK::RequestAdmobInterstitial() {
    Guarded([] {
        auto ad = Need(admob::AdMobSdk::Current(), "AdMob")->CreateInterstitial(Holder()->admobInterstial);
        Need(ad.get(), "interstitial");
        // The slot is filled only after creation succeeded, so a failure leaves the earlier ad in
        // place.
        interstitial = ad;
        AttachCommon(ad->OnAdLoaded, ad->OnAdFailedToLoad, ad->OnAdOpening, ad->OnAdLeavingApplication);
        ad->OnAdClosed = [] {
            SendToWaiting(InterstitialBasedItemsUnlocking_ZPK::callBackObjectForInter, "AdWatched");
            LoadNextInterstitial();
            LogLine("HandleAdClosed event received");
        };
        // Loading comes last, so an event raised during the load already finds its handler.
        ad->LoadAd(BuildRequest());
    });
}

void IntitializeAdmobAds_ZPK::LoadInterstitialAd() { LoadNextInterstitial(); }

bool IntitializeAdmobAds_ZPK::HasAdmobInterstialAvaible() {
    if (interstitial && interstitial->IsLoaded()) return true;
    // Asking has a side effect: with a filled slot but no loaded ad it starts a load, so this
    // answer is false but a later one can be true.
    LoadInterstitialAd();
    return false;
}

void IntitializeAdmobAds_ZPK::ShowAdmobInterstialAd() {
    if (interstitial) interstitial->Show();
}

void IntitializeAdmobAds_ZPK::CallRewardBasedVideo() {
    Guarded([] {
        auto video = Need(admob::AdMobSdk::Current(), "AdMob")->RewardBasedVideoInstance();
        Need(video.get(), "rewarded video");
        rewardBasedVideo = video;
        // Assignment replaces a handler instead of adding one, so calling this again on the same
        // video object does not deliver a reward twice.
        video->OnAdLoaded = [] { LogLine("HandleRewardBasedVideoLoaded event received"); };
        video->OnAdFailedToLoad = [](const std::string& message) {
            Guarded([&] {
                SendToWaiting(WatchRewardedVideoAd_ZPK::callBackObject, "RewardedVideoFailed");
                Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
            });
        };
        video->OnAdOpening = [] { LogLine("HandleRewardBasedVideoOpened event received"); };
        video->OnAdStarted = [] { LogLine("HandleRewardBasedVideoStarted event received"); };
        video->OnAdRewarded = [](const admob::Reward& reward) {
            Guarded([&] {
                // The waiting lock is told first, then the next video is loaded. The amount goes
                // only to the log: one reward event counts as one watched video.
                SendToWaiting(WatchRewardedVideoAd_ZPK::callBackObject, "VideoWatches");
                Log::Info("HandleRewardBasedVideoRewarded event received for " + std::to_string(reward.Amount) + " " +
                          reward.Type);
                LoadNextRewarded();
            });
        };
        video->OnAdClosed = [] { LogLine("HandleRewardBasedVideoClosed event received"); };
        video->OnAdLeavingApplication = [] { LogLine("HandleRewardBasedVideoLeftApplication event received"); };
        video->LoadAd(BuildRequest(), Holder()->admobRewarded);
    });
}

void IntitializeAdmobAds_ZPK::LoadRewardBasedVideo() {
    Guarded([] { Need(rewardBasedVideo.get(), "rewarded video")->LoadAd(BuildRequest(), Holder()->admobRewarded); });
}

// Unlike the interstitial check, this one never starts a load.
bool IntitializeAdmobAds_ZPK::HasRewardedAvaiable() { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

void IntitializeAdmobAds_ZPK::ShowRewardedAds() {
    if (rewardBasedVideo) rewardBasedVideo->Show();
}

void IntitializeAdmobAds_ZPK::RequestBanner() {
    Guarded([] {
        AssignAdIds_ZPK* holder = Holder();
        const admob::AdSize size =
            holder->bannerType == BannerType::Simple_Banner ? admob::AdSize::Banner : admob::AdSize::SmartBanner;
        auto view = Need(admob::AdMobSdk::Current(), "AdMob")->CreateBanner(holder->admobBanner, size, holder->adsPosition);
        Need(view.get(), "banner view");
        // From here CallBanner's loop sees a banner and stops, even if the load below fails. If
        // creation failed, an empty slot stays empty and the loop tries again.
        bannerView = view;
        AttachCommon(view->OnAdLoaded, view->OnAdFailedToLoad, view->OnAdOpening, view->OnAdLeavingApplication);
        view->OnAdClosed = [] { LogLine("HandleAdClosed event received"); };
        view->LoadAd(BuildRequest());
        view->Show();
    });
}

// Showing without a banner reports a failure, while hiding without one does nothing.
void IntitializeAdmobAds_ZPK::ShowBanner() {
    Guarded([] { Need(bannerView.get(), "banner view")->Show(); });
}

void IntitializeAdmobAds_ZPK::HideBanner() {
    if (bannerView) bannerView->Hide();
}

void IntitializeAdmobAds_ZPK::DestoryBanner() {
    Guarded([] { Need(bannerView.get(), "banner view")->Destroy(); });
}

Task IntitializeAdmobAds_ZPK::CallBanner() {
    while (!bannerView) {
        // The wait comes first, so the earliest request is one interval after the start. The
        // holder is looked up again on each turn: with showBanner off for three turns and on
        // before the fourth check, the fourth turn makes the request.
        co_await WaitSeconds(kBannerRetrySeconds);
        AssignAdIds_ZPK* holder = AssignAdIds_ZPK::instance.get();
        if (holder && holder->showBanner == ShowBannerEnum::showBanner) RequestBanner();
    }
}

}  // namespace ws
