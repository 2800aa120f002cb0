/*
 * Moves the character carried over from the salon into the swaying frame, and handles sharing, the
 * congratulation panel and the ways out. Awake takes the character and remembers it in charPaa;
 * Leave, used by both scene exits, loads the next scene and destroys it. Panels that are not set
 * are skipped, and with no carried character the screen still runs.
 */
#include "game/screens/FinalObj.h"

#include "game/achievements/AchievementUpdater.h"
#include "game/flow/CharCarry.h"
#include "game/flow/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/RectTransform.h"
#include "services/capture/GeneralScript.h"
#include "ui/MainObjLinks.h"
#include "ui/SoundManagerObj.h"

namespace ws {
Ref<FinalObj> FinalObj::instance;

void FinalObj::Awake() {
    if (GameObject* holder = GameObject::Find(kCharParent); holder && holder->transform()->childCount() > 0) {
        charPaa = holder->transform()->GetChild(0)->gameObject();
        Transform* t = charPaa->transform();
        // Parent first: the local position and scale below are meant relative to CharObj.
        if (CharObj) t->SetParent(CharObj);
        t->SetLocalPosition({0, -97.5f, 0});
        t->SetLocalScale({kCharScale, kCharScale, kCharScale});
    }
    instance = this;
}

void FinalObj::Start() {
    if (Camera* cam = Camera::main()) cam->aspect = 0.5625f;
    // Speed based, so 15 is units per second and not a duration: from x 0 to 34 takes about 2.3
    // seconds each way, repeated without end.
    if (CharObj) tween::AnchorPosX(CharObj, kSwayX, kSwaySpeed).SetSpeedBased().SetLoops(-1, LoopType::Yoyo);
}

void FinalObj::ShareAutoImage() {
    if (GeneralScript* g = GeneralScript::_instance.get())
        g->TakeScreenShot(PhotoHide);
    else
        Log::Error("Share: no screenshot service in this scene");
    if (auto* u = AchievementUpdater::Instance.get()) u->Add(keys::kSharePhotos, 10);
}

void FinalObj::CongClick() {
    if (PhotoPanel) PhotoPanel->SetActive(false);
    if (FinalPanel) {
        FinalPanel->SetActive(true);
        tween::Scale(FinalPanel->transform(), 1.0f, 0.3f);
    }
    if (SoundManagerObj* s = SoundManagerObj::instance.get()) s->Play_CompEffect(SoundManagerObj::RandomClip(s->AnimSounds));
}

void FinalObj::GoClick() { Leave("2.CharacterSelection"); }
void FinalObj::ReplayClick() { Leave("3.WorkingScene"); }

void FinalObj::Leave(const char* scene) {
    SceneManager::LoadScene(scene);
    DestroyCharParent();
    // Awake moved the character under CharObj, away from the carried holder, so it is destroyed
    // here on its own.
    if (GameObject* c = charPaa.get()) GameObject::Destroy(c);
    if (AdsObj) AdsObj->SetActive(true);
}

void FinalObj::AchClick() {
    if (AchPanel) AchPanel->SetActive(true);
}

// The store page leaves the game: a grown-up passes the check first.
void FinalObj::RateUSClick() { menu::OpenAfterGate(menu::OwnStorePage()); }

}  // namespace ws
