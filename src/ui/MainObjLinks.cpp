/*
 * Chooses the address behind each menu link and opens it after the grown-ups' check.
 */
#include "ui/MainObjLinks.h"

#include "platform/services/Settings.h"
#include "platform/services/UrlOpener.h"
#include "services/ads/AssignAdIds_ZPK.h"
#include "ui/ParentalGate.h"

namespace ws::menu {

std::string MoreGames() {
    if (auto* ads = AssignAdIds_ZPK::instance.get()) return ads->moreGames;
    return Settings::Current().moreGames();
}

std::string PrivacyPolicy() {
    if (auto* ads = AssignAdIds_ZPK::instance.get()) return ads->privacypolicy;
    return Settings::Current().privacypolicy();
}

std::string RatesUs() {
    // An empty rate address in the holder falls back to the store page; the two functions above
    // return the holder's value even when it is empty.
    auto* ads = AssignAdIds_ZPK::instance.get();
    return ads && !ads->rates_us.empty() ? ads->rates_us : OwnStorePage();
}

std::string OwnStorePage() { return Settings::Current().rates_us(); }

void OpenAfterGate(std::string url) {
    // The callback owns the address, since it runs after this call has returned.
    ParentalGate::Ask([url = std::move(url)] { UrlOpener::Open(url); });
}

}  // namespace ws::menu
