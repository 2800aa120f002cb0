#pragma once
#include <functional>
#include <string>

namespace ws::menu {

// The addresses the menu and its dialogs open (the build's settings).
std::string MoreGames();
std::string RatesUs();
std::string PrivacyPolicy();
// The store's app-details page of this application, its id encoded.
std::string OwnStorePage();

// Opens `url` once a grown-up has passed the check; closing the check opens nothing.
void OpenAfterGate(std::string url);

// Runs `body`; a failure ends it and goes to the exception report under `label`.
void Guarded(const char* label, const std::function<void()>& body);

}  // namespace ws::menu
