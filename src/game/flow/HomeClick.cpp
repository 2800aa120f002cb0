#include "game/flow/HomeClick.h"

#include "game/flow/CharCarry.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "services/ads/AssignAdIds_ZPK.h"

namespace ws {

void HomeClick::HomeBtn() { Leave("1.Mainmenu"); }
void HomeClick::CharClickBtn() { Leave("2.CharacterSelection"); }

void HomeClick::Leave(std::string_view scene) {
    // The load applies next frame, so the active scene below is still this one.
    SceneManager::LoadScene(scene);
    DestroyCharParent();
    if (SceneManager::ActiveSceneName() == "5.FinalScene") DestroyFinalCharacter();
    if (AdsCaller) AdsCaller->SetActive(true);
    if (auto* ads = AssignAdIds_ZPK::instance.get()) ads->ShowBanner();
}

}  // namespace ws
