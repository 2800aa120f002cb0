/*
 * Turns the back key into a rate-us offer or an exit panel, and serves the menu's close, quit and
 * link buttons. Two stored keys carry the state: RateUs records that the offer was shown, Privacy
 * that the data notice was closed. The link buttons look up their address at the click and hand it
 * to menu::OpenAfterGate.
 */
#include "ui/MainMenuButtons_ZPK.h"

#include "game/flow/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/services/Application.h"
#include "platform/tween/TweenShortcuts.h"
#include "services/ads/FailureGuard.h"
#include "ui/MainObjLinks.h"
#include "ui/ParentalGate.h"
#include "ui/ParentsCorner.h"

namespace ws {

void MainMenuButtons_ZPK::Update() {
    if (!Input::GetBackKeyDown()) return;
    // An open grown-ups' check takes the key for itself.
    if (ParentalGate::CloseShown()) return;
    // So does the parents' panel: the key closes it rather than asking to leave.
    if (ParentsCorner::CloseShown()) return;
    BackKey();
}

void MainMenuButtons_ZPK::BackKey() {
    // Zero means the offer is still to be made; any other value leads to the exit panel.
    const int rated = keys::RateUs.Get();
    if (Main_Panel) {
        Main_Panel->SetActive(true);
        tween::Scale(Main_Panel->transform(), Vec3{1.1f, 1.1f, 0}, 0.3f);
    }
    if (rated != 0) {
        if (RateUs) RateUs->SetActive(false);
        if (ExistPanel) ExistPanel->SetActive(true);
    } else {
        if (ExistPanel) ExistPanel->SetActive(false);
        if (RateUs) RateUs->SetActive(true);
        // Set on showing the popup, whatever the player then does with it, so the next press finds
        // a nonzero value.
        keys::RateUs.Set(1);
    }
}

void MainMenuButtons_ZPK::ClosePanel() {
    Guarded([this] {
        if (RateUs) RateUs->SetActive(false);
        if (ExistPanel) ExistPanel->SetActive(false);
    }, "function not set");
}

void MainMenuButtons_ZPK::ExitApplication() { Application::Quit(); }

void MainMenuButtons_ZPK::CloseGDPRPanel() {
    Guarded([this] {
        // The key is stored even when no GDPRPanel is linked.
        keys::Privacy.Set(1);
        if (GDPRPanel) GDPRPanel->SetActive(false);
    }, "function not set");
}

void MainMenuButtons_ZPK::MoreGames() { menu::OpenAfterGate(menu::MoreGames()); }
void MainMenuButtons_ZPK::RateUsLink() { menu::OpenAfterGate(menu::RatesUs()); }
void MainMenuButtons_ZPK::PrivacyPolicyLink() { menu::OpenAfterGate(menu::PrivacyPolicy()); }

}  // namespace ws
