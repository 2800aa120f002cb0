#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "services/promo/CrossPromoDescriptor.h"

namespace ws {

class Button;
class GameObject;
class Image;

// The icon promotion window: downloads and caches the promotion descriptor and one icon per
// promoted app, then shows the icon of one app chosen at random; both buttons open that app's
// store page. In prefetch mode it only fills the cache.
class SelfCrossPromotionHandler : public Behaviour {
public:
    static constexpr const char* KEY_VERSION = CrossPromoDescriptor::KEY_VERSION;
    static constexpr const char* KEY_APPLIST = CrossPromoDescriptor::KEY_APPLIST;
    static constexpr const char* KEY_ANDROID = CrossPromoDescriptor::KEY_ANDROID;
    static constexpr const char* KEY_IOS = CrossPromoDescriptor::KEY_IOS;

    bool SplashLoadCrossPromotion = false;
    bool logOn = false;
    std::string configFileUrl;
    Image* PromoImage = nullptr;
    Button* PlayBtn = nullptr;
    Button* OkBtn = nullptr;
    GameObject* PromoWindow = nullptr;
    std::optional<CrossPromoDescriptor> _currentDesc;
    static bool _updatesChecked;  // once per run, by any instance
    int randomNumberofApps = 0;
    std::string id;

    void Start() override;

    static std::optional<CrossPromoDescriptor> parseResponse(const std::string& json);
    static AppItem parseItem(const nlohmann::json& node);

    // A fresh run (tests): the update check not spent yet.
    static void ResetRunState() { _updatesChecked = false; }

private:
    void checkForUpdates();
    void loadConfig();
    Task DownloadJsonDescriptor();
    Task updateMoreAppsPage(std::string responseJson);
    Task updateUI(bool forceReplace);
    TaskOf<bool> downloadImage(int index);
    std::function<void()> getBtnAction(const std::string& appId);
    void Info(const std::string& line) const;
};

}  // namespace ws
