#pragma once
#include <string>
#include <string_view>

namespace ws {

// A behaviour that takes AppLovin's event texts ("LOADEDINTER", "HIDDENINTER",
// "REWARDAPPROVEDINFO|1|coins", ...). The SDK finds it by the name of its object.
class AppLovinEventReceiver {
public:
    virtual ~AppLovinEventReceiver() = default;
    virtual void onAppLovinEventReceived(const std::string& ev) = 0;
};

// What the game relies on of the AppLovin SDK. Event texts go, on the main thread, to the
// receivers on the active object registered by name.
class AppLovinSdk {
public:
    virtual ~AppLovinSdk() = default;
    // The current SDK; without one set, the simulated network with its default settings.
    static AppLovinSdk* Current();
    // Null goes back to the default simulation. The caller keeps ownership.
    static void SetCurrent(AppLovinSdk* sdk);

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void InitializeSdk() = 0;
    void SetUnityAdListener(const std::string& objectName) { listener_ = objectName; }
    const std::string& listener() const { return listener_; }

    virtual void PreloadInterstitial() = 0;
    virtual bool HasPreloadedInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void LoadRewardedInterstitial() = 0;
    virtual bool IsIncentInterstitialReady() = 0;
    virtual void ShowRewardedInterstitial() = 0;

    // Hands an event text to the registered receivers (main thread). False when no active object
    // of that name has one.
    bool Deliver(const std::string& ev) const;

private:
    std::string listener_;
};

}  // namespace ws
