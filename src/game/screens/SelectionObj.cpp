#include "game/screens/SelectionObj.h"

#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "services/ads/AssignAdIds_ZPK.h"

namespace ws {

void SelectionObj::Start() {
    if (auto* ads = AssignAdIds_ZPK::instance.get()) ads->HideBanner();
}

void SelectionObj::CharClick(int i) {
    auto& gm = GameManager::Instance();
    gm.SelectedChar = i;
    gm.SceneName = keys::Firs.Get() == 1 ? "3.WorkingScene" : "3.TutorialWorkingScene";
    SceneManager::LoadScene("LoadingScene");
}

void SelectionObj::MiniGameClick() { SceneManager::LoadScene("MiniGame"); }

void SelectionObj::AchClick() {
    if (AchPanel) AchPanel->SetActive(true);
}

}  // namespace ws
