/*
 * Shows one randomly chosen promoted app as an icon with buttons to its store page. With a cached
 * descriptor, Start shows from the cache first and updateUI checks for a newer one afterwards;
 * without one, the download comes first and updateMoreAppsPage leads to updateUI. A newer
 * descriptor is stored, its icons are fetched again and the choice is made anew. _updatesChecked
 * is shared by all instances and keeps updateUI from starting another check once one has begun.
 */
#include "services/promo/SelfCrossPromotionHandler.h"

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/services/Http.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/promo/PromoLinks.h"
#include "services/promo/SelfCrossPromoUtils.h"

namespace ws {

bool SelfCrossPromotionHandler::_updatesChecked = false;

void SelfCrossPromotionHandler::Info(const std::string& line) const {
    if (logOn) Log::Info(line);
}

// FromJson writes its result only on success, so a refused node gives an item with all members
// absent.
AppItem SelfCrossPromotionHandler::parseItem(const nlohmann::json& node) {
    AppItem item;
    AppItem::FromJson(node, &item);
    return item;
}

std::optional<CrossPromoDescriptor> SelfCrossPromotionHandler::parseResponse(const std::string& json) {
    std::string why;
    auto desc = CrossPromoDescriptor::Parse(json, PromoLinks::RunningAppId(), &why);
    if (!desc) Log::Error("SelfCrossPromo: Json parse error");
    return desc;
}

void SelfCrossPromotionHandler::Start() {
    if (!SplashLoadCrossPromotion && PromoImage) PromoImage->gameObject()->SetActive(false);
    if (!PromoLinks::ShowAds() && !PromoLinks::TestingInEditor()) return;
    // Must be set before any coroutine starts: the descriptor is fetched from it and icon
    // addresses are resolved against it.
    configFileUrl = PromoLinks::LoadingScreenLink();
    if (SelfCrossPromoUtils::ConfigFileExists()) {
        loadConfig();
        StartCoroutine(updateUI(false));
    } else if (PromoLinks::InternetReachable()) {
        checkForUpdates();
    }
    Info("SelfCrossPromo: data path: " + SelfCrossPromoUtils::GetSettingsFilePath());
}

void SelfCrossPromotionHandler::checkForUpdates() {
    _updatesChecked = true;
    StartCoroutine(DownloadJsonDescriptor());
}

void SelfCrossPromotionHandler::loadConfig() {
    auto text = Files::Read(SelfCrossPromoUtils::GetSettingsFilePath(), CrossPromoDescriptor::kMaxBytes);
    // An unreadable or invalid file leaves _currentDesc empty. updateUI then logs that and returns
    // before its update check.
    _currentDesc = parseResponse(text ? *text : std::string());
}

Task SelfCrossPromotionHandler::DownloadJsonDescriptor() {
    if (!PromoLinks::InternetReachable()) co_return;
    auto request = Http::Get(configFileUrl);
    HttpRequest* r = request.get();
    co_await WaitUntil([r] { return r->isDone(); });
    if (!r->error().empty()) {
        Log::Error("SelfCrossPromo: WWW error: " + r->error());
        co_return;
    }
    Info("SelfCrossPromo: Descriptor downloaded");
    Task update = updateMoreAppsPage(r->text());
    co_await update;
}

Task SelfCrossPromotionHandler::updateMoreAppsPage(std::string responseJson) {
    auto desc = parseResponse(responseJson);
    if (!desc) {
        Log::Error("SelfCrossPromo: Error parsing downloaded descriptor file");
        co_return;
    }
    // Has to be read before the write below, which creates the file and would make a first load
    // look like an update.
    const bool force = SelfCrossPromoUtils::ConfigFileExists();
    if (force) {
        const int currentVersion = _currentDesc ? _currentDesc->Version : 0;
        // An equal or lower version changes nothing, as the icons were already handled when the
        // cached descriptor was loaded. Without a readable cached descriptor, any version is
        // accepted.
        if (desc->Version <= currentVersion && _currentDesc) {
            Info("SelfCrossPromo: Downloaded version is not new.");
            co_return;
        }
        const int oldCount = _currentDesc ? _currentDesc->AppsCount : 0;
        // Removes icons past the end of the new list: going from 5 apps to 3 deletes files 3 and
        // 4. Lower positions are fetched again by the forced pass.
        for (int i = desc->AppsCount; i < oldCount; ++i) Files::Delete(SelfCrossPromoUtils::GetImagePath(i));
    } else {
        Info("SelfCrossPromo: First time file load");
    }
    std::string why;
    if (!Files::Write(SelfCrossPromoUtils::GetSettingsFilePath(), responseJson, &why)) {
        Log::Error("SelfCrossPromo: cannot keep the descriptor: " + why);
        // Stopping here keeps the descriptor in memory in step with the stored one, rather than
        // showing apps the cache does not know.
        co_return;
    }
    _currentDesc = std::move(desc);
    Task pass = updateUI(force);
    co_await pass;
}

Task SelfCrossPromotionHandler::updateUI(bool forceReplace) {
    if (!_currentDesc) {
        Log::Error("SelfCrossPromo: desciptor is NULL");
        co_return;
    }
    const int count = static_cast<int>(_currentDesc->Items.size());
    for (int i = 0; i < count; ++i) {
        // An unforced pass downloads only what is missing. After an update even existing files are
        // replaced, because a position may now belong to another app.
        if (!forceReplace && Files::Exists(SelfCrossPromoUtils::GetImagePath(i))) continue;
        TaskOf<bool> download = downloadImage(i);
        const bool stored = co_await download;
        // A failed icon does not end the pass; if it is the one picked below and no file exists,
        // GetSprite gives null and nothing changes on screen.
        if (!stored) Log::Error("SelfCrossPromo: Failded to load image");
    }
    // In splash mode the pass only fills the icon cache; it picks no app and starts no update
    // check.
    if (SplashLoadCrossPromotion) co_return;
    if (count > 0) {
        randomNumberofApps = Random::Range(0, count);
        id = _currentDesc->Items[static_cast<size_t>(randomNumberofApps)].Id.value_or("");
        // Without a picture there is nothing to show; the buttons keep what they had.
        if (auto sprite = SelfCrossPromoUtils::GetSprite(randomNumberofApps); sprite && PromoImage) {
            PromoImage->gameObject()->SetActive(true);
            PromoImage->sprite = std::move(sprite);
            for (Button* b : {PlayBtn, OkBtn}) {
                if (!b) continue;
                // Clears the previous app's action first; an update can run this a second time on
                // the same buttons.
                b->RemoveAllListeners();
                b->AddListener(getBtnAction(id));
            }
        }
    }
    // A forced pass is itself the result of a check. After a first download force is false, but
    // the flag is already set, so the descriptor is not fetched twice.
    if (!forceReplace && !_updatesChecked) checkForUpdates();
}

TaskOf<bool> SelfCrossPromotionHandler::downloadImage(int index) {
    if (!PromoLinks::InternetReachable()) co_return false;
    // Used only before the wait, so it cannot dangle if _currentDesc is replaced while the icon
    // downloads.
    const AppItem& item = _currentDesc->Items[static_cast<size_t>(index)];
    auto request = Http::Get(Http::Resolve(configFileUrl, item.IconUrl.value_or("")));
    HttpRequest* r = request.get();
    co_await WaitUntil([r] { return r->isDone(); });
    if (!r->error().empty()) {
        Log::Error("SelfCrossPromo: WWW error: " + r->error());
        co_return false;
    }
    std::string why;
    if (!Files::Write(SelfCrossPromoUtils::GetImagePath(index), r->text(), &why)) {
        Log::Error("SelfCrossPromo: cannot keep an icon: " + why);
        co_return false;
    }
    co_return true;
}

std::function<void()> SelfCrossPromotionHandler::getBtnAction(const std::string& appId) {
    return PromoLinks::StoreAction(appId);
}

}  // namespace ws
