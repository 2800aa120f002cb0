#include "services/promo/PromoLinks.h"

#include "platform/core/Log.h"
#include "platform/services/Settings.h"
#include "platform/services/UrlOpener.h"
#include "ui/ParentalGate.h"

namespace ws::PromoLinks {

Overrides& TestOverrides() {
    static Overrides o;
    return o;
}

std::string LoadingScreenLink() { return Settings::Current().loadingScreenLink(); }
std::string GifAdsDropboxLink() { return Settings::Current().gifAdsDropboxLink(); }
bool TestingInEditor() { return Settings::Current().TestingInEditor(); }

bool ShowAds() {
    if (auto v = TestOverrides().showAds) return *v;
    // No remote settings reach this build yet: the bundled promotion is always on.
    return true;
}

bool InternetReachable() {
    if (auto v = TestOverrides().reachable) return *v;
    return true;
}

const std::string& RunningAppId() { return Settings::Current().applicationId(); }

std::function<void()> StoreAction(const std::string& id) {
    std::string page = UrlOpener::StorePage(Settings::Current().storeAppDetailsPrefix(), id);
    return [page = std::move(page), empty = id.empty()] {
        if (empty) {
            Log::Warning("SelfCrossPromo: the app on show has no id");
            return;
        }
        ParentalGate::Ask([page] { UrlOpener::Open(page); });
    };
}

}  // namespace ws::PromoLinks
