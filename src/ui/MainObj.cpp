/*
 * Runs the main menu screen. Awake brings the panels and the sound picture in line with the stored
 * consent and the current volume; Start then begins the tiger's loop and asks whichever ad holders
 * exist for a banner. The popup buttons bring up MainPanel first and then their own popup.
 */
#include "ui/MainObj.h"

#include "game/flow/Keys.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/services/UrlOpener.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Image.h"
#include "services/ads/AssignAdIds_ZPK.h"
#include "services/ads/IntitializeAdmobAds_ZPK.h"
#include "ui/MainObjLinks.h"
#include "ui/ParentalGate.h"

namespace ws {

void MainObj::Awake() {
    if (keys::PrivacyLock.Get() == 1) {
        if (MainPanel) MainPanel->SetActive(false);
        if (PrivacyPolicy) PrivacyPolicy->SetActive(false);
    }
    // SoundControl decides by the picture and not by the volume, so a menu opened while muted has
    // to begin with SoundOff.
    if (AudioListener::volume() == 0 && SoundBtn) SoundBtn->sprite = SoundOff;
}

void MainObj::Start() {
    // An empty list has nothing to play: the tiger stands still.
    if (!AnimNames.empty()) StartCoroutine(AnimPlay());
    // The coroutine is started on the ad object, not on this menu.
    if (auto* admob = IntitializeAdmobAds_ZPK::_instance.get()) admob->StartCoroutine(admob->CallBanner());
    if (auto* ads = AssignAdIds_ZPK::instance.get()) ads->ShowBanner();
}

Task MainObj::AnimPlay() {
    for (;;) {
        co_await WaitSeconds(Random::Range(2.0f, 5.0f));
        // The upper bound is exclusive: three names give 0 to 2. Start has already ruled out an
        // empty list.
        const int k = Random::Range(0, static_cast<int>(AnimNames.size()));
        if (Tiger) Tiger->SetTrigger(AnimNames[static_cast<size_t>(k)]);
    }
}

void MainObj::PlayClick() { SceneManager::LoadScene("2.CharacterSelection"); }

void MainObj::Accept_Click() {
    keys::PrivacyLock.Set(1);
    if (MainPanel) MainPanel->SetActive(false);
    if (PrivacyPolicy) PrivacyPolicy->SetActive(false);
}

void MainObj::VisitSite_Click() {
    // The check may outlive this menu, so the callback holds a Ref; the page opens even if the
    // menu is gone.
    Ref<MainObj> self(this);
    ParentalGate::Ask([self] {
        UrlOpener::Open(menu::PrivacyPolicy());
        // Visiting the site also counts as accepting: it stores PrivacyLock and closes the panels.
        if (MainObj* m = self.get()) m->Accept_Click();
    });
}

void MainObj::SoundControl() {
    if (!SoundBtn) return;
    if (SoundBtn->sprite == SoundOff) {
        SoundBtn->sprite = SOundOn;
        AudioListener::SetVolume(1);
    } else {
        SoundBtn->sprite = SoundOff;
        AudioListener::SetVolume(0);
    }
}

void MainObj::ShowMainPanel() {
    if (!MainPanel) return;
    MainPanel->SetActive(true);
    tween::Scale(MainPanel->transform(), Vec3{1.1f, 1.1f, 0}, 0.3f);
}

void MainObj::PrivacyClick() {
    ShowMainPanel();
    if (PrivacyPolicy) PrivacyPolicy->SetActive(true);
}

void MainObj::RAteBtnClick() {
    ShowMainPanel();
    if (RateUSPop) RateUSPop->SetActive(true);
}

}  // namespace ws
