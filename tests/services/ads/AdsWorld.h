/*
 * Installs the doubles as the current services before the world exists and removes them after it
 * is gone, so scene objects find a double throughout their life. The ad classes also keep static
 * slots that outlive a world; these are cleared at both ends. A test normally constructs this,
 * stores preferences or scripts answers, and then calls OpenWithManager, because the services read
 * much of that while they start. The current services are global, so only one such world may exist
 * at a time.
 */
#pragma once
// A headless world with every network service replaced by its scriptable double, and helpers to
// build the ad services' object the way the splash scene does.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/AdNetworkDoubles.h"
#include "platform/services/Analytics.h"
#include "platform/services/Ping.h"
#include "platform/services/Reachability.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/Toast.h"
#include "services/ads/AssignAdIds_ZPK.h"
#include "services/ads/CheckInternetConnectivity_ZPK.h"
#include "services/ads/InterstitialBasedItemsUnlocking_ZPK.h"
#include "services/ads/IntiizeLovin_ZPK.h"
#include "services/ads/IntitializeAdmobAds_ZPK.h"
#include "services/ads/WatchRewardedVideoAd_ZPK.h"
#include "support/TestWorld.h"

namespace ws::test {

// Counts the named messages the adapters deliver to a waiting object.
struct MessageLog : Behaviour {
    // Names in order of arrival, repeats included, so a test can check both sequence and count.
    std::vector<std::string> got;
    // Accepts any name. The view is copied into a string, since the text it points to need not
    // outlive the call.
    bool OnMessage(std::string_view name) override {
        got.emplace_back(name);
        return true;
    }
};

// The services are registered by address and the log hook captures this object, so it has to stay
// where it was built. The unique_ptr member rules out copying, and the declared destructor means
// no implicit move exists.
class AdsWorld {
public:
    ScriptedRemoteSettings remote;
    RecordingAnalytics analytics;
    FixedReachability reachability;
    ScriptedPingService ping;
    ScriptedAdMob admob;
    ScriptedAppLovin applovin;
    ScriptedVireo vireo;
    RecordingToast toasts;

    // Statics are cleared first, then services and log hook are installed, and the world comes
    // last, so nothing in it can start against leftovers or miss a double.
    explicit AdsWorld(std::string dataDir = {}) {
        Reset();
        RemoteSettings::SetCurrent(&remote);
        Analytics::SetCurrent(&analytics);
        Reachability::SetCurrent(&reachability);
        PingService::SetCurrent(&ping);
        admob::AdMobSdk::SetCurrent(&admob);
        AppLovinSdk::SetCurrent(&applovin);
        vireo::VireoSdk::SetCurrent(&vireo);
        Toast::SetCurrent(&toasts);
        logHook_ = Log::AddHook([this](const std::string& text, const std::string&, LogType) { log.push_back(text); });
        world_ = std::make_unique<TestWorld>(1, std::move(dataDir));
    }
    // The world goes first, because objects being destroyed may still call a service or write to
    // the log. The hook is removed while the log vector it writes to is alive, and the statics are
    // cleared before the services are taken away.
    ~AdsWorld() {
        world_.reset();
        Log::RemoveHook(logHook_);
        Reset();
        Toast::SetCurrent(nullptr);
        vireo::VireoSdk::SetCurrent(nullptr);
        AppLovinSdk::SetCurrent(nullptr);
        admob::AdMobSdk::SetCurrent(nullptr);
        PingService::SetCurrent(nullptr);
        Reachability::SetCurrent(nullptr);
        Analytics::SetCurrent(nullptr);
        RemoteSettings::SetCurrent(nullptr);
    }

    TestWorld& world() { return *world_; }
    Preferences& prefs() { return world_->prefs(); }

    // The scene "Ads" with an "AdsManager" carrying the holder, both adapters and the probe.
    void OpenWithManager() {
        world_->Open("Ads", [this] {
            GameObject* go = GameObject::Create("AdsManager");
            holder = go->AddComponent<AssignAdIds_ZPK>();
            // These values are in place before the first frame runs Start. The "-scene" endings
            // let a test tell a scene default from a stored or remote value.
            holder->vireoId = "vireo-scene";
            holder->LovinID = "lovin-scene";
            holder->admobInterstial = "inter-scene";
            holder->admobRewarded = "rewarded-scene";
            holder->admobBanner = "banner-scene";
            // A recognisable value: the remote copy test expects this 4 when the remote set lacks
            // the key.
            holder->rewarded_ads_sequence = 4;
            adapter = go->AddComponent<IntitializeAdmobAds_ZPK>();
            lovin = go->AddComponent<IntiizeLovin_ZPK>();
            probe = go->AddComponent<CheckInternetConnectivity_ZPK>();
            mediator = go->AddComponent<WatchRewardedVideoAd_ZPK>();
            interService = go->AddComponent<InterstitialBasedItemsUnlocking_ZPK>();
            // Runs last, when the pointers above are already set, so the extra scene code can use
            // them. The test is needed because calling an empty std::function throws.
            if (extraBuild) extraBuild();
        });
        world_->Frames(1);  // every Start has run
    }

    // The tests place the result in one of the static callback slots and later read what it
    // received through Got.
    GameObject* Waiting(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<MessageLog>();
        return go;
    }
    // Works only for a live object made by Waiting, since the component pointer is not checked.
    // The reference ends with the object.
    static std::vector<std::string>& Got(GameObject* go) { return go->GetComponent<MessageLog>()->got; }

    // Finds a part of a message anywhere in the log since construction, so it tells that something
    // was logged, not when or how often.
    bool Logged(const std::string& text) const {
        for (const auto& l : log)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    // These pointers are null until OpenWithManager has run. The world owns the components, so a
    // pointer dangles once a test destroys its object.
    AssignAdIds_ZPK* holder = nullptr;
    IntitializeAdmobAds_ZPK* adapter = nullptr;
    IntiizeLovin_ZPK* lovin = nullptr;
    CheckInternetConnectivity_ZPK* probe = nullptr;
    WatchRewardedVideoAd_ZPK* mediator = nullptr;
    InterstitialBasedItemsUnlocking_ZPK* interService = nullptr;
    std::function<void()> extraBuild;  // more of the scene, built with the manager
    std::vector<std::string> log;

private:
    // Holds the statics that would otherwise carry over into the next test, including the counters
    // behind the skip rule and the alternation. A new static in the ad classes that tests depend
    // on belongs here too.
    static void Reset() {
        IntitializeAdmobAds_ZPK::ClearSlots();
        WatchRewardedVideoAd_ZPK::callBackObject.reset();
        InterstitialBasedItemsUnlocking_ZPK::callBackObjectForInter.reset();
        AssignAdIds_ZPK::instance.reset();
        AssignAdIds_ZPK::_lovinid.clear();
        CheckInternetConnectivity_ZPK::_instance.reset();
        WatchRewardedVideoAd_ZPK::instance.reset();
        InterstitialBasedItemsUnlocking_ZPK::instance.reset();
        InterstitialBasedItemsUnlocking_ZPK::oneToOne = false;
        AssignAdIds_ZPK::adsCounter = 0;
    }
    int logHook_ = 0;
    // Held by pointer so that it can be built after the services are installed and destroyed
    // before they are removed.
    std::unique_ptr<TestWorld> world_;
};

}  // namespace ws::test
