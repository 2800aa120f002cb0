#pragma once
#include <string>

namespace ws::menu {

// The addresses the menu and its dialogs open: the ad settings holder's, or the build's settings
// on a screen opened without one (tests, galleries).
std::string MoreGames();
std::string RatesUs();
std::string PrivacyPolicy();
// The store's app-details page of this application, its id encoded.
std::string OwnStorePage();

// Opens `url` once a grown-up has passed the check; closing the check opens nothing.
void OpenAfterGate(std::string url);

}  // namespace ws::menu
