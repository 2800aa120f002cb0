#include "scenes/SceneRegistry.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace ws {
namespace {

RectTransform* UiObject(const char* name, Transform* parent, GameObject** go) {
    *go = GameObject::CreateWith<RectTransform>(name, parent);
    return (*go)->GetTransform<RectTransform>();
}

Image* AddImage(GameObject* go, const char* asset) {
    auto* img = go->AddComponent<Image>();
    img->sprite = Sprite::FromAsset(asset);
    return img;
}

// Placeholder splash until the flow brings the real one: logo on its backdrop, one play button.
void BuildSplash() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();

    GameObject* canvasGo = nullptr;
    RectTransform* canvasRt = UiObject("Canvas", nullptr, &canvasGo);
    canvasGo->AddComponent<Canvas>();

    GameObject* go = nullptr;
    UiObject("Backdrop", canvasRt, &go)->Stretch();
    AddImage(go, "art/splash/backdrop.png");

    UiObject("Logo", canvasRt, &go)->Place({0, 420}, {900, 420});
    AddImage(go, "art/splash/logo.png")->raycastTarget = false;

    UiObject("NextBtn", canvasRt, &go)->Place({0, -520}, {300, 300});
    Image* face = AddImage(go, "art/splash/tap_play.png");
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = face;
    button->Bind("SplashObj.NextGO", [] { Log::Info("NextGO"); });
}

}  // namespace

void RegisterScenes(Engine& engine) {
    engine.RegisterScene("Splash", BuildSplash,
                         {"art/splash/backdrop.png", "art/splash/logo.png", "art/splash/tap_play.png"});
}

}  // namespace ws
