/*
 * Runs one round of the picture game: Start shows a random challenge and background, wrong taps
 * drain the heart, and a hint reveals the hidden marks for a while. Counting found spots is
 * ChallengeControl's work; Current fetches it so that a miss can check for a win first. val holds
 * the real health and Heart only draws it. Start hides the ad banner and GO_Click brings it back.
 */
#include "game/screens/GameController.h"

#include <algorithm>

#include "game/screens/ChallengeControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ads/AssignAdIds_ZPK.h"
#include "ui/SoundManagerObj.h"

namespace ws {

void GameController::Start() {
    if (Camera* cam = Camera::main()) cam->aspect = 0.5625f;
    if (Heart) tween::FillAmount(Heart, 1.0f, 0.25f);
    val = 1;
    if (!All_Challenges.empty()) {
        // The upper bound must be exclusive, as the result is used as an index: three challenges
        // give 0, 1 or 2. The loop then activates that one and switches the others off.
        dealt_ = Random::Range(0, static_cast<int>(All_Challenges.size()));
        for (size_t i = 0; i < All_Challenges.size(); ++i)
            if (All_Challenges[i]) All_Challenges[i]->SetActive(static_cast<int>(i) == dealt_);
    }
    if (Bg && !Bg_Sp.empty()) Bg->sprite = Bg_Sp[static_cast<size_t>(Random::Range(0, static_cast<int>(Bg_Sp.size())))];
    if (auto* ads = AssignAdIds_ZPK::instance.get()) ads->HideBanner();
}

// Null when dealt_ is outside the list, its slot is empty or the object has no ChallengeControl;
// Wrng_CLick then treats the round as not won.
ChallengeControl* GameController::Current() const {
    if (dealt_ < 0 || static_cast<size_t>(dealt_) >= All_Challenges.size() || !All_Challenges[static_cast<size_t>(dealt_)])
        return nullptr;
    return All_Challenges[static_cast<size_t>(dealt_)]->GetComponent<ChallengeControl>();
}

void GameController::Wrng_CLick() {
    // Once six spots are found the round is won: taps in the moment before the result shows
    // must not turn it into a loss.
    const ChallengeControl* c = Current();
    if (Lost() || (c && c->Won())) return;
    val -= kMissCost;
    // A fill below nothing draws as empty; val itself keeps the exact count.
    if (Heart) tween::FillAmount(Heart, std::clamp(val, 0.0f, 1.0f), 0.15f);
    if (auto* sm = SoundManagerObj::instance.get()) sm->Play_BtnEffect(SoundManagerObj::RandomClip(sm->Clicks));
    if (!Lost()) return;
    if (FailText) FailText->SetActive(true);
    if (Cong) Cong->SetActive(false);
    if (PopText) PopText->SetText("Well Try !");
    if (CongPanel) {
        CongPanel->SetActive(true);
        tween::Scale(CongPanel->transform(), 1.0f, 0.25f);
    }
    for (Button* b : AllBtns)
        if (b) b->SetInteractable(false);
}

void GameController::HintBtn_Click() {
    // One hint at a time: a second one would lose track of the marks the first revealed.
    if (HintPanel && HintPanel->activeSelf()) return;
    if (HintPanel) HintPanel->SetActive(true);
    SelectedImg.clear();
    for (Transform* mark : All_Imgs) {
        // Only a mark at exactly zero scale counts as hidden. One already showing, even partly,
        // stays out of SelectedImg, so Falsing does not hide a mark this hint did not reveal.
        if (!mark || mark->localScale().x != 0.0f) continue;
        tween::Scale(mark, 1.0f, 0.1f);
        SelectedImg.push_back(mark);
    }
    if (AdObj) AdObj->SetActive(true);
    Invoke(&GameController::Falsing, kHintSeconds);
}

void GameController::Falsing() {
    for (Transform* mark : SelectedImg)
        if (mark) tween::Scale(mark, 0.0f, 0.1f);
    if (AdObj) AdObj->SetActive(false);
    // Switching the panel off is what lets HintBtn_Click give the next hint.
    if (HintPanel) HintPanel->SetActive(false);
}

void GameController::Retry_Click() {
    SceneManager::LoadScene("MiniGame");
    if (Adscal) Adscal->SetActive(true);
}

void GameController::GO_Click() {
    SceneManager::LoadScene("2.CharacterSelection");
    if (auto* ads = AssignAdIds_ZPK::instance.get()) ads->ShowBanner();
    if (Adscal) Adscal->SetActive(true);
}

}  // namespace ws
