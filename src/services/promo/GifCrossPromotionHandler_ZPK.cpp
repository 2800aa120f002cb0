/*
 * Fetches promoted apps' GIFs during the splash and later shows them at random with a store
 * button. A splash instance reads the stored descriptor, downloads the current one, keeps the
 * newer, then fetches and decodes the GIFs one index at a time before opening the next scene.
 * Decoded animations collect in the class-wide imagesList, which outlives the scene change, and a
 * display instance picks from it in an endless timed loop. The static flag isLooding is the
 * handshake between the loading pass and the player's callbacks, so each way a load can end has to
 * clear it.
 */
#include "services/promo/GifCrossPromotionHandler_ZPK.h"

#include <algorithm>
#include <cmath>

#include "game/flow/LoadingHandeler_ZPK.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/services/GifPlayer.h"
#include "platform/services/Http.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/promo/GifCrossPromotionUtils_ZPK.h"
#include "services/promo/PromoLinks.h"

namespace ws {

std::optional<std::vector<GifImagesList>> GifCrossPromotionHandler_ZPK::imagesList;
bool GifCrossPromotionHandler_ZPK::isLooding = false;
bool GifCrossPromotionHandler_ZPK::_updatesChecked = false;

namespace {

// Downloaded text goes to the log, but never more than a screenful of it.
std::string Clipped(const std::string& text) {
    // A text of 2500 bytes is logged as its first 2000 plus "...", 2003 in all.
    constexpr size_t kMax = 2000;
    return text.size() <= kMax ? text : text.substr(0, kMax) + "...";
}

}  // namespace

// Clears just the class-wide state; the files on disk and the descriptor held by an instance stay
// as they are.
void GifCrossPromotionHandler_ZPK::ResetRunState() {
    imagesList.reset();
    isLooding = false;
    _updatesChecked = false;
}

void GifCrossPromotionHandler_ZPK::Info(const std::string& line) const {
    if (logOn) Log::Info(line);
}

std::optional<CrossPromoDescriptor> GifCrossPromotionHandler_ZPK::parseResponse(const std::string& json) {
    Log::Info("result.version " + Clipped(json));
    std::string why;
    CrossPromoDescriptor::Trace trace;
    auto desc = CrossPromoDescriptor::Parse(json, PromoLinks::RunningAppId(), &why, &trace);
    if (!desc) {
        Log::Error("Gif Ads: Json parse error");
        return std::nullopt;
    }
    Log::Info("result.version " + Clipped(trace.root));
    Log::Info("result.version " + std::to_string(desc->Version));
    Log::Info("result.Array " + Clipped(trace.list));
    return desc;
}

void GifCrossPromotionHandler_ZPK::Start() {
    if (SplashLoadCrossPromotion) {
        if (splashSlider) splashSlider->fillAmount = 0;
        loadConfig();
    } else {
        if (PromoImage) PromoImage->SetActive(false);
        StartCoroutine(updateUI(false));
    }
}

// The flag is set before the download starts and whatever its outcome, so a failed check is not
// repeated by the display loop in the same run.
void GifCrossPromotionHandler_ZPK::checkForUpdates() {
    _updatesChecked = true;
    Log::Info("At CheckForUpdates");
    StartCoroutine(DownloadJsonDescriptor());
}

void GifCrossPromotionHandler_ZPK::loadConfig() {
    Log::Info("At LoadConfig");
    if (GifCrossPromotionUtils_ZPK::ConfigFileExists()) {
        auto text = Files::Read(GifCrossPromotionUtils_ZPK::GetSettingsFilePath(), CrossPromoDescriptor::kMaxBytes);
        // A file that cannot be read is parsed as empty text and so leaves _currentDesc without a
        // value, which later makes the downloaded descriptor count as new.
        _currentDesc = parseResponse(text ? *text : std::string());
    }
    checkForUpdates();
}

Task GifCrossPromotionHandler_ZPK::DownloadJsonDescriptor() {
    // Offline, or after a failed request, the GIF pass is skipped even when a stored descriptor
    // exists, and the splash moves straight on.
    if (!PromoLinks::InternetReachable()) {
        StartCoroutine(SimpleLoading(100));
        co_return;
    }
    Log::Info("At Download Json");
    descriptorUrl_ = PromoLinks::GifAdsDropboxLink();
    auto request = Http::Get(descriptorUrl_);
    // The raw pointer captured by the wait stays valid because request lives in this coroutine's
    // frame until the coroutine ends.
    HttpRequest* r = request.get();
    co_await WaitUntil([r] { return r->isDone(); });
    if (!r->error().empty()) {
        Log::Error("Gif Ads: WWW error: " + r->error());
        StartCoroutine(SimpleLoading(100));
        co_return;
    }
    Info("Gif Ads: Descriptor downloaded");
    Task update = updateNativeAds(r->text());
    co_await update;
}

Task GifCrossPromotionHandler_ZPK::updateNativeAds(std::string responseJson) {
    auto desc = parseResponse(responseJson);
    if (!desc) {
        Log::Error("NativeAds: Error parsing downloaded descriptor file");
        // A bad download falls back on the stored descriptor, fetching just the files it lacks;
        // with neither, the next scene opens without GIFs.
        if (_currentDesc) {
            Task pass = LoadImages(false);
            co_await pass;
        } else {
            StartCoroutine(SimpleLoading(100));
        }
        co_return;
    }
    Log::Info("At UpdateNativeAds");
    bool force = false;
    if (GifCrossPromotionUtils_ZPK::ConfigFileExists()) {
        // Equal versions count as not new: with 5 stored, a downloaded 5 keeps the old descriptor
        // and a 6 replaces it.
        if (_currentDesc && desc->Version <= _currentDesc->Version) {
            Info("NativeAds: Downloaded version is not new.");
            Task pass = LoadImages(false);
            co_await pass;
            co_return;
        }
        // GIF files are named by index, not by app, so old ones could be paired with the wrong
        // bundle id. Deleting them first also means that a download failing now leaves a gap,
        // which the next pass fills even though the stored version is then already the new one.
        // AppsCount includes the running app, so it covers at least the indexes of Items.
        for (int i = 0; i < desc->AppsCount; ++i) Files::Delete(GifCrossPromotionUtils_ZPK::GetGifImagePath(i));
        force = true;
    } else {
        Info("NativeAds: First time file load");
    }
    std::string why;
    if (!Files::Write(GifCrossPromotionUtils_ZPK::GetSettingsFilePath(), responseJson, &why))
        Log::Error("NativeAds: cannot keep the descriptor: " + why);
    _currentDesc = std::move(desc);
    Task pass = LoadImages(force);
    co_await pass;
}

Task GifCrossPromotionHandler_ZPK::LoadImages(bool forceReplace) {
    if (!_currentDesc) {
        Log::Error("NativeAds: desciptor is NULL");
        co_return;
    }
    Log::Info("At LoadImages");
    // A display instance stops here: it may have stored a newer descriptor, but it neither fetches
    // GIFs nor changes the scene.
    if (!SplashLoadCrossPromotion) co_return;
    Log::Info("At LoadImages if");
    const int count = static_cast<int>(_currentDesc->Items.size());
    // Every file is fetched first and decoded on its own thread, so the animations decode side
    // by side while the bar runs; each is then taken in turn as before.
    std::vector<int> stored;
    for (int i = 0; i < count; ++i) {
        Log::Info("At LoadImages For");
        const std::string path = GifCrossPromotionUtils_ZPK::GetGifImagePath(i);
        if (forceReplace || !Files::Exists(path)) {
            TaskOf<bool> download = downloadImage(i);
            if (!co_await download) {
                Log::Error("NativeAds: Failded to load image");
                // A failed GIF is left out and the others go on; its share of the bar is never
                // added, so one failure in four ends near 75 %.
                continue;
            }
            Log::Info("At LoadImages else");
        } else {
            Log::Info("At LoadImages found");
        }
        if (player) player->Prefetch(path);
        stored.push_back(i);
    }
    for (int i : stored) {
        const std::string path = GifCrossPromotionUtils_ZPK::GetGifImagePath(i);
        // Must be set before the load starts: a load that finished first would have its clearing
        // overwritten, and the loop below would wait forever.
        isLooding = true;
        LoadGifImage(path, _currentDesc->Items[static_cast<size_t>(i)].Id.value_or(""));
        // The division is reached only with a stored index, so count is at least 1 here. The bar
        // runs beside the load and is not awaited.
        StartCoroutine(Loading(1.0f / static_cast<float>(count)));
        while (isLooding) {
            Log::Info("In While");
            co_await WaitSeconds(0.2f);
        }
    }
    // Reached with no GIF loaded too, so an empty list or failed downloads do not hold up the
    // splash.
    SceneManager::LoadScene(SceneName);
}

TaskOf<bool> GifCrossPromotionHandler_ZPK::downloadImage(int index) {
    if (!PromoLinks::InternetReachable()) co_return false;
    const AppItem& item = _currentDesc->Items[static_cast<size_t>(index)];
    // Still empty when the pass was started without a descriptor download, as LoadGifImagesInList
    // can do; the icon address is resolved against it.
    if (descriptorUrl_.empty()) descriptorUrl_ = PromoLinks::GifAdsDropboxLink();
    auto request = Http::Get(Http::Resolve(descriptorUrl_, item.IconUrl.value_or("")));
    HttpRequest* r = request.get();
    co_await WaitUntil([r] { return r->isDone(); });
    if (!r->error().empty()) {
        Log::Error("NativeAds: WWW error: " + r->error());
        co_return false;
    }
    // Decoding starts from the fetched bytes while they are written, not after.
    const std::string path = GifCrossPromotionUtils_ZPK::GetGifImagePath(index);
    if (player) player->Prefetch(path, r->text());
    std::string why;
    if (!Files::Write(path, r->text(), &why)) {
        // The early decode belongs to a file that was not kept, so it is dropped along with the
        // failed download.
        if (player) player->DropPrefetch(path);
        Log::Error("NativeAds: cannot keep a GIF: " + why);
        co_return false;
    }
    co_return true;
}

void GifCrossPromotionHandler_ZPK::OnGifLoaded(GifPlayer& p) {
    if (!imagesList) imagesList.emplace();
    imagesList->push_back({p.gifTextureList(), p.bundleId()});
    isLooding = false;
}

void GifCrossPromotionHandler_ZPK::LoadGifImage(const std::string& imagePath, const std::string& bundleId) {
    Log::Info("Image Path " + imagePath);
    StartCoroutine(WaitForGif(imagePath, bundleId));
}

// Both texts are taken by value because the caller's bundle id is a temporary that is gone before
// this coroutine finishes.
Task GifCrossPromotionHandler_ZPK::WaitForGif(std::string imagePath, std::string bundleId) {
    if (!player) {
        Log::Error("Gif Ads: no GIF player");
        isLooding = false;
        co_return;
    }
    player->onLoaded = &GifCrossPromotionHandler_ZPK::OnGifLoaded;
    // A load that ends without frames must not keep the pass waiting.
    player->onLoadEnded = [](GifPlayer&) { isLooding = false; };
    Task load = player->LoadFromFile(imagePath, bundleId);
    co_await load;
}

// Needs a descriptor already in _currentDesc; without one the pass logs an error and ends.
void GifCrossPromotionHandler_ZPK::LoadGifImagesInList() { StartCoroutine(LoadImages(false)); }

// Adds one GIF's share in steps of 0.01 every 0.1 s: with four apps the share is 0.25, about 25
// steps or 2.5 s. Shares of successive GIFs may overlap, and the fill is capped at 1.
Task GifCrossPromotionHandler_ZPK::Loading(float addingInt) {
    Log::Info("Loading " + FormatGeneral(addingInt));
    while (addingInt > 0) {
        if (splashSlider) {
            splashSlider->fillAmount = std::min(1.0f, splashSlider->fillAmount + 0.01f);
            if (FilVal) FilVal->SetText(std::to_string(static_cast<int>(std::lround(splashSlider->fillAmount * 100))) + " %");
        }
        addingInt -= 0.01f;
        co_await WaitSeconds(0.1f);
    }
}

Task GifCrossPromotionHandler_ZPK::SimpleLoading(float) {
    // A display-mode instance has no next scene to open.
    if (!SceneName.empty()) SceneManager::LoadScene(SceneName);
    co_return;
}

Task GifCrossPromotionHandler_ZPK::updateUI(bool forceReplace) {
    if (!imagesList || imagesList->empty()) {
        Log::Error("No Gif Images");
        if (PromoImage) PromoImage->SetActive(false);
        co_return;
    }
    for (;;) {
        randomNumberofApps = Random::Range(0, static_cast<int>(imagesList->size()));
        // This reference is used only before the wait below, since a GIF added to imagesList
        // meanwhile could move its elements.
        const GifImagesList& chosen = (*imagesList)[static_cast<size_t>(randomNumberofApps)];
        id = chosen.bundleId;
        if (PromoImage) PromoImage->SetActive(true);
        if (player && !chosen.m_gifTextureList.empty()) {
            player->Clear();
            std::vector<GifFrame> frames;
            const auto& source = chosen.m_gifTextureList;
            frames.reserve(source.size() + 2 * kHeldCopies);
            // The first and last frames are repeated kHeldCopies times each, so they stay on
            // screen longer than the rest; the stored list itself is not changed.
            for (int k = 0; k < kHeldCopies; ++k) frames.push_back(source.front());
            frames.insert(frames.end(), source.begin(), source.end());
            for (int k = 0; k < kHeldCopies; ++k) frames.push_back(source.back());
            player->SetGifTextureList(std::move(frames));
            player->SetState(GifPlayer::State::Ready);
            player->Play();
        }
        if (PlayBtn) {
            // Without this each round would add another listener, and one tap would run the
            // actions of earlier apps as well.
            PlayBtn->RemoveAllListeners();
            PlayBtn->AddListener(getBtnAction(id));
        }
        if (!forceReplace && !_updatesChecked) checkForUpdates();
        co_await WaitSeconds(kDisplaySeconds);
        if (PromoImage) PromoImage->SetActive(false);
    }
}

std::function<void()> GifCrossPromotionHandler_ZPK::getBtnAction(const std::string& appId) {
    return PromoLinks::StoreAction(appId);
}

}  // namespace ws
