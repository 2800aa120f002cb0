#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "services/promo/CrossPromoDescriptor.h"
#include "services/promo/GifImagesList.h"

namespace ws {

class Button;
class GameObject;
class GifPlayer;
class Image;
class Text;

// The animated promotion. In splash mode it is the splash loader: it fetches the descriptor,
// caches and decodes every promoted GIF into the run's shared list while the loading bar fills,
// then opens SceneName. In display mode it shows a random animation from that list, with its
// button on the app's store page, and changes it every 20 s.
class GifCrossPromotionHandler_ZPK : public Behaviour {
public:
    // Shared by every instance for the whole run.
    static std::optional<std::vector<GifImagesList>> imagesList;
    static bool isLooding;
    static bool _updatesChecked;

    GifPlayer* player = nullptr;
    bool SplashLoadCrossPromotion = false;
    bool logOn = false;
    GameObject* PromoImage = nullptr;
    Button* PlayBtn = nullptr;
    std::optional<CrossPromoDescriptor> _currentDesc;
    int randomNumberofApps = 0;
    std::string id;
    Image* splashSlider = nullptr;
    std::string SceneName;
    Text* FilVal = nullptr;

    void Start() override;

    static std::optional<CrossPromoDescriptor> parseResponse(const std::string& json);
    void LoadGifImage(const std::string& imagePath, const std::string& bundleId);
    void LoadGifImagesInList();
    Task Loading(float addingInt);
    Task SimpleLoading(float addingInt);

    // The GIF player's completion step for this game: the animation joins the shared list.
    static void OnGifLoaded(GifPlayer& p);

    // A fresh run (tests): no animations, no load in flight, the update check not spent.
    static void ResetRunState();

    static constexpr float kDisplaySeconds = 20;
    static constexpr int kHeldCopies = 5;  // of the first and the last frame

private:
    void checkForUpdates();
    void loadConfig();
    Task DownloadJsonDescriptor();
    Task updateNativeAds(std::string responseJson);
    Task LoadImages(bool forceReplace);
    TaskOf<bool> downloadImage(int index);
    Task updateUI(bool forceReplace);
    Task WaitForGif(std::string imagePath, std::string bundleId);
    std::function<void()> getBtnAction(const std::string& appId);
    void Info(const std::string& line) const;
    std::string descriptorUrl_;
};

}  // namespace ws
