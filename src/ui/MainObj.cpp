#include "ui/MainObj.h"

#include "platform/core/SceneManager.h"
#include "services/ads/AssignAdIds_ZPK.h"

namespace ws {

void MainObj::Start() {
    if (auto* ads = AssignAdIds_ZPK::instance.get()) ads->ShowBanner();
}

void MainObj::PlayClick() { SceneManager::LoadScene("2.CharacterSelection"); }

}  // namespace ws
