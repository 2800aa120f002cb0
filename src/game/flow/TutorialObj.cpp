#include "game/flow/TutorialObj.h"

#include "game/flow/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"

namespace ws {

// Entering once is enough: the next pick goes straight to the salon, even if this one is left
// before the dryer is tapped.
void TutorialObj::Start() {
    keys::Firs.Set(1);
    if (TuiHand) tween::AnchorPos(TuiHand, TuiHandTap, kHandTapSeconds).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
}

void TutorialObj::ToolClick() {
    if (Dryer) Dryer->SetInteractable(false);
    if (Indi) Indi->SetActive(false);
    if (Indi2) Indi2->SetActive(true);
    if (TuiTax) tween::Scale(TuiTax, 0.0f, 0.2f);
    if (WeldoneTex) tween::Scale(WeldoneTex, 1.0f, 0.2f).SetDelay(kPraiseDelay);
    Invoke(&TutorialObj::NextScene, kNextSceneDelay);
}

void TutorialObj::NextScene() { SceneManager::LoadSceneAsync("3.WorkingScene"); }

}  // namespace ws
