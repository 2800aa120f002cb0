#include "game/screens/VictoryObj.h"

#include "game/flow/CharCarry.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace ws {

void VictoryObj::Start() {
    charPaa = GameObject::Find(kCharParent);
    if (GameObject* c = charPaa.get()) c->transform()->SetLocalPosition({-40, 0, 0});
}

void VictoryObj::GoBtn_Click() { SceneManager::LoadScene("5.FinalScene"); }

void VictoryObj::AchClick() {
    if (AchPanel) AchPanel->SetActive(true);
}

}  // namespace ws
