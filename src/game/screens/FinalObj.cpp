#include "game/screens/FinalObj.h"

#include "game/flow/CharCarry.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/RectTransform.h"

namespace ws {

Ref<FinalObj> FinalObj::instance;

void FinalObj::Awake() {
    if (GameObject* holder = GameObject::Find(kCharParent); holder && holder->transform()->childCount() > 0) {
        charPaa = holder->transform()->GetChild(0)->gameObject();
        Transform* t = charPaa->transform();
        if (CharObj) t->SetParent(CharObj);
        t->SetLocalPosition({0, -97.5f, 0});
        t->SetLocalScale({kCharScale, kCharScale, kCharScale});
    }
    instance = this;
}

void FinalObj::Start() {
    if (Camera* cam = Camera::main()) cam->aspect = 0.5625f;
    if (CharObj) tween::AnchorPosX(CharObj, 34, 15).SetSpeedBased().SetLoops(-1, LoopType::Yoyo);
}

void FinalObj::GoClick() { Leave("2.CharacterSelection"); }
void FinalObj::ReplayClick() { Leave("3.WorkingScene"); }

void FinalObj::Leave(const char* scene) {
    SceneManager::LoadScene(scene);
    DestroyCharParent();
    if (GameObject* c = charPaa.get()) GameObject::Destroy(c);
    if (AdsObj) AdsObj->SetActive(true);
}

void FinalObj::AchClick() {
    if (AchPanel) AchPanel->SetActive(true);
}

}  // namespace ws
