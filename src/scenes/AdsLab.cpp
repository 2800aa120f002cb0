/*
 * Builds a developer page whose buttons drive the ad networks directly, and writes what comes back
 * on it. A press runs one AdsLab method. The AdMob and AppLovin interstitials and videos first
 * store the page's waiting object in a static of the unlocking or rewarded-video class;
 * AdsLabWaiter counts the named messages that reach that object and passes the totals to
 * ShowCounts. The Vireo shows get their result in a callback instead. Update polls readiness on
 * its own, so the status text needs no press.
 */
#include "scenes/AdsLab.h"


#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/AdNetworkAppLovin.h"
#include "platform/services/AdNetworkVireo.h"
#include "platform/services/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/FlowBuild.h"
#include "services/ads/CheckInternetConnectivity_ZPK.h"
#include "services/ads/InterstitialBasedItemsUnlocking_ZPK.h"
#include "services/ads/IntitializeAdmobAds_ZPK.h"
#include "services/ads/WatchRewardedVideoAd_ZPK.h"

namespace ws {

namespace {
const char* Yes(bool on) { return on ? "ready" : "-"; }
}

// On each network's line the left word stands for the interstitial and the right one for the
// rewarded video. A missing AdMob adapter or interstitial object reads as "-".
void AdsLab::Update() {
    Text* t = status.get();
    if (!t) return;
    auto* admob = IntitializeAdmobAds_ZPK::_instance.get();
    AppLovinSdk* lovin = AppLovinSdk::Current();
    vireo::VireoSdk* vireo = vireo::VireoSdk::Current();
    const bool admobInter = IntitializeAdmobAds_ZPK::interstitial && IntitializeAdmobAds_ZPK::interstitial->IsLoaded();
    t->SetText(std::string("AdMob ") + Yes(admobInter) + " / " + Yes(admob && admob->HasRewardedAvaiable()) +
               "\nAppLovin " + Yes(lovin->HasPreloadedInterstitial()) + " / " + Yes(lovin->IsIncentInterstitialReady()) +
               "\nVireo " + Yes(vireo->IsReady()) + " / " + Yes(vireo->IsReady(vireo::kRewardedPlacement)));
}

void AdsLab::ShowCounts(int watched, int failed, int closed) {
    if (Text* t = counts.get())
        t->SetText("watched " + std::to_string(watched) + " / failed " + std::to_string(failed) + " / closed " +
                   std::to_string(closed));
}

void AdsLab::ShowVireo(const std::string& what) {
    if (Text* t = vireoResult.get()) t->SetText(what);
}

void AdsLab::Probe() {
    auto* probe = CheckInternetConnectivity_ZPK::_instance.get();
    if (!probe) return;
    // Without a network the verdict is written at once and no probe is started.
    if (!Reachability::Some()) {
        if (Text* t = verdict.get()) t->SetText("no network");
        return;
    }
    if (Text* t = verdict.get()) t->SetText("probing");
    // The callback holds a Ref and looks the page up again when it runs, so an answer that comes
    // after the page is gone is dropped.
    Ref<AdsLab> self = this;
    probe->CheckInternetConnection([self](bool reachable, const std::shared_ptr<Ping>&) {
        if (AdsLab* lab = self.get(); lab && lab->verdict) lab->verdict->SetText(reachable ? "reachable" : "unreachable");
    });
}

void AdsLab::AdMobInterstitial() {
    // Set before the show, so that the messages of this ad find the page's waiter. With no ad
    // ready the press shows nothing, and it asks for no load either.
    InterstitialBasedItemsUnlocking_ZPK::callBackObjectForInter = waiting;
    if (auto* admob = IntitializeAdmobAds_ZPK::_instance.get(); admob && admob->HasAdmobInterstialAvaible())
        admob->ShowAdmobInterstialAd();
}

// One press does one step: it shows a video that is ready, else it only starts a load, and a later
// press shows it. AppLovin's two methods work the same way.
void AdsLab::AdMobVideo() {
    WatchRewardedVideoAd_ZPK::callBackObject = waiting;
    auto* admob = IntitializeAdmobAds_ZPK::_instance.get();
    if (!admob) return;
    if (admob->HasRewardedAvaiable())
        admob->ShowRewardedAds();
    else
        admob->LoadRewardBasedVideo();
}

void AdsLab::AppLovinInterstitial() {
    InterstitialBasedItemsUnlocking_ZPK::callBackObjectForInter = waiting;
    AppLovinSdk* sdk = AppLovinSdk::Current();
    if (sdk->HasPreloadedInterstitial())
        sdk->ShowInterstitial();
    else
        sdk->PreloadInterstitial();
}

void AdsLab::AppLovinVideo() {
    WatchRewardedVideoAd_ZPK::callBackObject = waiting;
    AppLovinSdk* sdk = AppLovinSdk::Current();
    if (sdk->IsIncentInterstitialReady())
        sdk->ShowRewardedInterstitial();
    else
        sdk->LoadRewardedInterstitial();
}

void AdsLab::VireoInterstitial() {
    Ref<AdsLab> self = this;
    // The result comes through this callback, not as a named message, so Vireo shows leave the
    // counts alone.
    vireo::VireoSdk::Current()->Show({}, {[self](vireo::ShowResult r) {
        if (AdsLab* lab = self.get()) lab->ShowVireo(std::string("Vireo ad ") + vireo::ShowResultName(r));
    }});
}

void AdsLab::VireoVideo() {
    Ref<AdsLab> self = this;
    vireo::VireoSdk::Current()->Show(vireo::kRewardedPlacement, {[self](vireo::ShowResult r) {
        if (AdsLab* lab = self.get()) lab->ShowVireo(std::string("Vireo video ") + vireo::ShowResultName(r));
    }});
}

void AdsLab::Banner() {
    auto* admob = IntitializeAdmobAds_ZPK::_instance.get();
    if (!admob) return;
    // The shared banner view decides: the first press requests a banner, and once the view exists
    // later presses show it.
    if (IntitializeAdmobAds_ZPK::bannerView)
        admob->ShowBanner();
    else
        admob->RequestBanner();
}

// Picks the counter by message name. Other names return false and change nothing. On a fresh page
// one "AdWatched" gives "watched 0 / failed 0 / closed 1".
bool AdsLabWaiter::OnMessage(std::string_view name) {
    int* count = name == "VideoWatches" ? &videoWatches
                 : name == "RewardedVideoFailed" ? &videoFailed
                 : name == "AdWatched" ? &adWatched
                                       : nullptr;
    if (!count) return false;
    ++*count;
    if (AdsLab* l = lab.get()) l->ShowCounts(videoWatches, videoFailed, adWatched);
    return true;
}

void RegisterAdsLab(Engine& engine) { engine.RegisterScene(kAdsLabScene, BuildAdsLabScene); }

void BuildAdsLabScene() {
    using namespace flowbuild;
    MainCamera();
    RectTransform* canvas = MakeCanvas();
    Backdrop(canvas, "art/selection/backdrop.png");
    auto* lab = canvas->gameObject()->AddComponent<AdsLab>();
    UiText("Title", canvas, "Ad lab", {0, 820}, {900, 120}, 80);

    struct Op {
        const char* name;
        const char* label;
        const char* operation;
        void (AdsLab::*call)();
    };
    // A new operation needs only a row here, as the loop below makes its button, binding and
    // label.
    static constexpr Op kOps[] = {
        {"Probe", "Probe", "AdsLab.Probe", &AdsLab::Probe},
        {"Banner", "Banner", "AdsLab.Banner", &AdsLab::Banner},
        {"AdMobInter", "AdMob ad", "AdsLab.AdMobInterstitial", &AdsLab::AdMobInterstitial},
        {"AdMobVideo", "AdMob video", "AdsLab.AdMobVideo", &AdsLab::AdMobVideo},
        {"LovinInter", "AppLovin ad", "AdsLab.AppLovinInterstitial", &AdsLab::AppLovinInterstitial},
        {"LovinVideo", "AppLovin video", "AdsLab.AppLovinVideo", &AdsLab::AppLovinVideo},
        {"VireoInter", "Vireo ad", "AdsLab.VireoInterstitial", &AdsLab::VireoInterstitial},
        {"VireoVideo", "Vireo video", "AdsLab.VireoVideo", &AdsLab::VireoVideo},
    };
    for (size_t i = 0; i < std::size(kOps); ++i) {
        const Op& op = kOps[i];
        // Two columns, filled row by row: entry 5 is odd and in row 2, so it lands at 250, 600 -
        // 380 = 220. A ninth entry would land at y -160, only 60 above the verdict text.
        const Vec2 at{i % 2 ? 250.0f : -250.0f, 600.0f - 190.0f * static_cast<float>(i / 2)};
        auto call = op.call;
        Button* b = UiButton(op.name, canvas, "art/common/btn_blue.png", at, {460, 150}, op.operation,
                             [lab, call] { (lab->*call)(); });
        Text* label = UiText("Label", b->transform(), op.label, {0, 0}, {440, 130}, 48);
        label->color = Color::White();
    }
    lab->verdict = UiText("Verdict", canvas, "-", {0, -220}, {900, 100}, 64);
    lab->status = UiText("Status", canvas, "", {0, -420}, {900, 240}, 48);
    lab->counts = UiText("Counts", canvas, "", {0, -660}, {900, 90}, 48);
    lab->vireoResult = UiText("VireoResult", canvas, "", {0, -780}, {900, 90}, 48);

    GameObject* waiting = GameObject::Create("LabWaiting");
    waiting->AddComponent<AdsLabWaiter>()->lab = lab;
    // Must follow the assignment of lab->counts, since ShowCounts writes nothing while that
    // reference is empty.
    lab->ShowCounts(0, 0, 0);
    lab->waiting = waiting;
}

}  // namespace ws
