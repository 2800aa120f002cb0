/*
 * Answers the promotion handlers' questions from several sources in a fixed order. The addresses
 * and the testing switch come from the AssignAdIds_ZPK instance if there is one, else from the
 * settings. ShowAds and InternetReachable look at the test overrides first.
 */
#include "services/promo/PromoLinks.h"

#include "platform/core/Log.h"
#include "platform/services/Reachability.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/Settings.h"
#include "platform/services/UrlOpener.h"
#include "services/ads/AssignAdIds_ZPK.h"
#include "ui/ParentalGate.h"

namespace ws::PromoLinks {

// One object shared by all callers and changed in place, so an override stays in force until it is
// set back to nullopt.
Overrides& TestOverrides() {
    static Overrides o;
    return o;
}

// The ad settings holder carries the addresses and the testing switch; a screen opened on its
// own (a test, a gallery) has none and reads the build's settings.
std::string LoadingScreenLink() {
    if (auto* ads = AssignAdIds_ZPK::instance.get()) return ads->loadingScreenLink;
    return Settings::Current().loadingScreenLink();
}

std::string GifAdsDropboxLink() {
    if (auto* ads = AssignAdIds_ZPK::instance.get()) return ads->gifAdsDropboxLink;
    return Settings::Current().gifAdsDropboxLink();
}

bool TestingInEditor() {
    if (auto* ads = AssignAdIds_ZPK::instance.get()) return ads->TestingInEditor;
    return Settings::Current().TestingInEditor();
}

bool ShowAds() {
    if (auto v = TestOverrides().showAds) return *v;
    return RemoteSettings::Current()->GetBool("showAds", false);
}

bool InternetReachable() {
    if (auto v = TestOverrides().reachable) return *v;
    return Reachability::Some();
}

const std::string& RunningAppId() { return Settings::Current().applicationId(); }

// The page address is built now, not on the press. An empty id still gives a callable action,
// which only logs a warning.
std::function<void()> StoreAction(const std::string& id) {
    std::string page = UrlOpener::StorePage(Settings::Current().storeAppDetailsPrefix(), id);
    return [page = std::move(page), empty = id.empty()] {
        if (empty) {
            Log::Warning("SelfCrossPromo: the app on show has no id");
            return;
        }
        // The inner lambda has its own copy of page, so it does not depend on the button keeping
        // this listener.
        ParentalGate::Ask([page] { UrlOpener::Open(page); });
    };
}

}  // namespace ws::PromoLinks
