/*
 * Preloads the target scene behind a progress bar and lets it take over on request. Start readies
 * the screen and launches PreLoadScene, which holds activation back, drives the bar and then swaps
 * in the continue prompt. LoadNextScene is the way out: the timeout reaches it through
 * CallToNextScene, and it starts DeleteExtraAsset, which lifts the hold PreLoadScene set.
 */
#include "game/flow/LoadingHandeler_ZPK.h"

#include <cstdio>

#include "game/flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ads/AssignAdIds_ZPK.h"

namespace ws {

std::string FormatGeneral(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
    return buf;
}

void LoadingHandeler_ZPK::Start() {
    if (Camera* cam = Camera::main()) cam->aspect = 0.5625f;
    // Replaces whatever the field held; it matters only with FromSceneString, since a load by
    // index never reads it.
    sceneName = GameManager::Instance().SceneName;
    if (auto* ads = AssignAdIds_ZPK::instance.get()) ads->HideBanner();
    loadingButton = gameObject()->GetComponent<Button>();
    if (loadingButton) loadingButton->SetInteractable(false);
    StartCoroutine(PreLoadScene());
}

Task LoadingHandeler_ZPK::PreLoadScene() {
    Log::Info("method called");
    sceneToLoad = sceneUnloking == SceneUnlocking::FromSceneIndex ? SceneManager::LoadSceneAsync(sceneIndex)
                                                                  : SceneManager::LoadSceneAsync(sceneName);
    // Must come before the waiting starts, or the scene could open as soon as it is loaded, ahead
    // of the continue prompt.
    if (sceneToLoad) sceneToLoad->SetAllowSceneActivation(false);
    // A load at 0.45 gives half a bar. With no load operation the value is 0.9 / 0.9, so the loop
    // ends after one pass.
    while (progress < 1.0f) {
        // A held-back load stops at 0.9, which reads as a full bar.
        progress = (sceneToLoad ? sceneToLoad->progress() : 0.9f) / 0.9f;
        if (slider) slider->fillAmount = progress;
        if (sliderText) sliderText->SetText(FormatGeneral(progress * 100) + "%");
        co_await NextFrame{};
    }
    co_await WaitSeconds(kSettleSeconds);
    if (loadingButton) loadingButton->SetInteractable(true);
    if (loadingGroup) loadingGroup->SetActive(false);
    if (tapToContinueGroup) tapToContinueGroup->SetActive(true);
    co_await WaitSeconds(kTimeoutSeconds);
    CallToNextScene();
}

void LoadingHandeler_ZPK::LoadNextScene() {
    auto* ads = AssignAdIds_ZPK::instance.get();
    if (ads && ads->showBanner == ShowBannerEnum::showBanner) ads->ShowBanner();
    StartCoroutine(DeleteExtraAsset());
}

void LoadingHandeler_ZPK::CallToNextScene() { LoadNextScene(); }

Task LoadingHandeler_ZPK::DeleteExtraAsset() {
    GC::Collect();
    // A second release (tap and timeout together) is harmless.
    if (sceneToLoad) sceneToLoad->SetAllowSceneActivation(true);
    auto unload = Resources::UnloadUnusedAssets();
    while (unload && !unload->isDone()) co_await NextFrame{};
}

}  // namespace ws
