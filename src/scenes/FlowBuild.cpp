/*
 * Creates ready-configured cameras, canvases, pictures, buttons and texts, so scene builders state
 * only what differs. The UI helpers stack: a button starts as an image, and an image or text
 * starts as a placed rectangle under the given parent. A builder therefore makes its canvas first
 * and passes that rectangle, or a child of it, down as the parent. Nothing is remembered between
 * calls; the returned pointer is the caller's handle for further setup.
 */
#include "scenes/FlowBuild.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ws::flowbuild {

GameObject* MainCamera(Vec3 position, float orthographicSize) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition(position);
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = orthographicSize;
    // Width over height of the 1080 x 1920 reference. The size is half the visible height, so the
    // default 9.6 shows 19.2 units high and 19.2 * 0.5625 = 10.8 wide.
    cam->aspect = 0.5625f;
    return go;
}

RectTransform* MakeCanvas(const char* name, int sortingOrder) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    auto* rt = go->GetTransform<RectTransform>();
    // Laid out now so children placed by the builder see the full reference size.
    rt->SetAnchors({0, 0}, {0, 0});
    // With the anchors and pivot all at zero, the rectangle runs from (0, 0) to (1080, 1920) and
    // its centre is (540, 960). A camera meant to show the canvas in world units has to be centred
    // there.
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({1080, 1920});
    return rt;
}

RectTransform* UiObject(const char* name, Transform* parent, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = go->GetTransform<RectTransform>();
    rt->Place(pos, size);
    return rt;
}

Image* Backdrop(RectTransform* canvas, const char* asset) {
    RectTransform* rt = UiObject("Backdrop", canvas);
    // Takes over from the default 100 x 100 placement that UiObject has just given.
    rt->Stretch();
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->sprite = Sprite::FromAsset(asset);
    img->raycastTarget = false;
    return img;
}

Image* UiImage(const char* name, Transform* parent, const char* asset, Vec2 pos, Vec2 size) {
    RectTransform* rt = UiObject(name, parent, pos, size);
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->sprite = Sprite::FromAsset(asset);
    // Only the width decides: zero or less asks for the art's own size. Without a sprite there is
    // nothing to measure, so the rectangle keeps the size passed in.
    if (size.x <= 0 && img->sprite) img->SetNativeSize();
    img->raycastTarget = false;
    return img;
}

Button* UiButton(const char* name, Transform* parent, const char* asset, Vec2 pos, Vec2 size) {
    Image* img = UiImage(name, parent, asset, pos, size);
    // UiImage turns touches off so that plain pictures do not block what lies beneath them; a
    // button has to turn them on again.
    img->raycastTarget = true;
    auto* b = img->gameObject()->AddComponent<Button>();
    b->targetGraphic = img;
    return b;
}

Button* UiButton(const char* name, Transform* parent, const char* asset, Vec2 pos, Vec2 size,
                 const std::string& operation, std::function<void()> call) {
    Button* b = UiButton(name, parent, asset, pos, size);
    b->Bind(operation, std::move(call));
    return b;
}

Text* UiText(const char* name, Transform* parent, const std::string& text, Vec2 pos, Vec2 size, int fontSize) {
    RectTransform* rt = UiObject(name, parent, pos, size);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->color = kPlum;
    t->raycastTarget = false;
    return t;
}

GameObject* WorldBackdrop(const char* asset, Vec3 center, float scale, int sortingOrder) {
    GameObject* go = GameObject::Create("WorldBackdrop");
    go->transform()->SetPosition(center);
    // The scale turns sprite units into the camera's units. A camera of size 960 shows 100 times
    // as much as one of 9.6, so its backdrop needs a scale of 100.
    go->transform()->SetLocalScale({scale, scale, 1});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::FromAsset(asset);
    r->sortingOrder = sortingOrder;
    return go;
}

GameObject* InactiveObject(const char* name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetActive(false);
    return go;
}

}  // namespace ws::flowbuild
