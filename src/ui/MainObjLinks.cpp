#include "ui/MainObjLinks.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/services/Settings.h"
#include "platform/services/UrlOpener.h"
#include "ui/ParentalGate.h"

namespace ws::menu {

std::string MoreGames() { return Settings::Current().moreGames(); }
std::string PrivacyPolicy() { return Settings::Current().privacypolicy(); }
std::string OwnStorePage() {
    const Settings& s = Settings::Current();
    return UrlOpener::StorePage(s.storeAppDetailsPrefix(), s.applicationId());
}
std::string RatesUs() { return OwnStorePage(); }

void OpenAfterGate(std::string url) {
    ParentalGate::Ask([url = std::move(url)] { UrlOpener::Open(url); });
}

void Guarded(const char* label, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& e) {
        Log::Exception(std::string(label) + ": " + e.what());
    } catch (...) {
        Log::Exception(std::string(label) + ": unknown failure");
    }
}

}  // namespace ws::menu
