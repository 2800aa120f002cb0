#pragma once
#include <functional>
#include <optional>
#include <string>

namespace ws {

// What the promotion handlers ask of the rest of the game: the two descriptor addresses and the
// testing switch (the ad settings holder's), the remote "showAds", reachability, and the way out
// to a promoted app's store page.
namespace PromoLinks {

std::string LoadingScreenLink();
std::string GifAdsDropboxLink();
bool TestingInEditor();
// The remote switch "showAds" (false until remote settings say otherwise).
bool ShowAds();
bool InternetReachable();
const std::string& RunningAppId();

// The store's app-details page for `id`, behind the grown-ups' check. Nothing for an empty id.
std::function<void()> StoreAction(const std::string& id);

// Tests set answers here; nullopt asks the game.
struct Overrides {
    std::optional<bool> reachable;
    std::optional<bool> showAds;
};
Overrides& TestOverrides();

}  // namespace PromoLinks
}  // namespace ws
