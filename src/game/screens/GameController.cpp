#include "game/screens/GameController.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "services/ads/AssignAdIds_ZPK.h"

namespace ws {

void GameController::Start() {
    if (Camera* cam = Camera::main()) cam->aspect = 0.5625f;
    if (auto* ads = AssignAdIds_ZPK::instance.get()) ads->HideBanner();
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
