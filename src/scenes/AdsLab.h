#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace ws {

class Engine;
class Text;

// Developer scene "Gallery.Ads": one button per network operation (probe, interstitials,
// rewarded videos, banner) over the real services of "AdsManager", with what came back written
// on the page. Demos and end-to-end scripts drive the networks from here.
class AdsLab : public Behaviour {
public:
    Ref<Text> verdict;   // the probe's last answer
    Ref<Text> status;    // what each network has ready, every frame
    Ref<Text> counts;    // named messages the page's waiting object received
    Ref<Text> vireoResult;  // the last Vireo show's result
    Ref<GameObject> waiting;  // the page's waiting object

    void Update() override;

    void Probe();
    void AdMobInterstitial();
    void AdMobVideo();
    void AppLovinInterstitial();
    void AppLovinVideo();
    void VireoInterstitial();
    void VireoVideo();
    void Banner();

    void ShowCounts(int watched, int failed, int closed);
    void ShowVireo(const std::string& what);
};

// On the waiting object: counts the named messages the adapters deliver.
class AdsLabWaiter : public Behaviour {
public:
    Ref<AdsLab> lab;
    int videoWatches = 0, videoFailed = 0, adWatched = 0;
    bool OnMessage(std::string_view name) override;
};

inline constexpr const char* kAdsLabScene = "Gallery.Ads";

void RegisterAdsLab(Engine& engine);
void BuildAdsLabScene();

}  // namespace ws
