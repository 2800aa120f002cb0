/*
 * Shows the art pages one at a time under a canvas and steps between them. The scene builder makes
 * the camera and canvas and sets Root; Start then opens the page kept in the static number. Page
 * replaces the shown page with a freshly built one, and its navigation buttons call Page again
 * with the neighbouring number.
 */
#include "scenes/ArtGallery.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/ArtGalleryPages.h"

namespace ws {

// Static, so it outlives the component: opening the scene again starts at the page last shown.
int ArtGallery::page = 0;

namespace {

RectTransform* UiChild(const std::string& name, RectTransform* parent, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = go->GetTransform<RectTransform>();
    rt->Place(pos, size);
    return rt;
}

Text* AddText(RectTransform* rt, const std::string& s, int size) {
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetFontSize(size);
    t->SetText(s);
    t->raycastTarget = false;
    return t;
}

void NavButton(ArtGallery* g, RectTransform* parent, const char* name, Vec2 pos, int target, const char* glyph) {
    RectTransform* rt = UiChild(name, parent, pos, {200, 110});
    auto* face = rt->gameObject()->AddComponent<Image>();
    face->color = {0.98f, 0.55f, 0.45f, 1};
    auto* b = rt->gameObject()->AddComponent<Button>();
    b->targetGraphic = face;
    b->Bind("ArtGallery.Page", target, [g, target] { g->Page(target); });
    AddText(UiChild("Glyph", rt, {0, 0}, {200, 110}), glyph, 60);
}

}  // namespace

void ArtGallery::Start() { Page(page); }

void ArtGallery::Page(int n) {
    RectTransform* root = Root.get();
    if (!root) return;
    // The list is made anew on each call, so changed data files show up at the next page turn.
    const std::vector<gallery::PageDef> pages = gallery::AllPages();
    pageCount = static_cast<int>(pages.size());
    // A number out of range goes to the nearest end, so -1 opens page 0. This needs at least one
    // page, which the fixed entries of AllPages guarantee.
    n = std::clamp(n, 0, pageCount - 1);
    page = n;
    if (GameObject* old = shown_.get()) GameObject::Destroy(old);
    // Pictures of pages no longer shown are let go.
    TextureCache::ReleaseUnused();

    Engine& engine = Engine::Current();
    // The page is put together between BeginBuild and EndBuild; an early return added in between
    // would leave the build open.
    engine.BeginBuild();
    RectTransform* pageRt = UiChild("Page" + std::to_string(n), root, {0, 0}, {1080, 1920});
    shown_ = pageRt->gameObject();
    const gallery::PageDef& def = pages[static_cast<size_t>(n)];
    AddText(UiChild("Title", pageRt, {0, 900}, {1040, 80}), def.title, 46);
    // Centred at -10 and 1660 high, the area runs from 820 down to -840, just where the navigation
    // buttons begin (-895 + 55).
    constexpr Vec2 kArea{1040, 1660};
    gallery::LayOut(def, UiChild("Area", pageRt, {0, -10}, kArea), kArea);
    AddText(UiChild("PageNumber", pageRt, {0, -895}, {400, 90}),
            std::to_string(n + 1) + " / " + std::to_string(pageCount), 40);
    if (n > 0) NavButton(this, pageRt, "PrevBtn", {-420, -895}, n - 1, "<");
    if (n + 1 < pageCount) NavButton(this, pageRt, "NextBtn", {420, -895}, n + 1, ">");
    engine.EndBuild();
}

void BuildArtGalleryScene() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = {0.22f, 0.18f, 0.27f, 1};

    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
    canvasGo->AddComponent<Canvas>();
    auto* gallery = canvasGo->AddComponent<ArtGallery>();
    gallery->Root = canvasGo->GetTransform<RectTransform>();
}

void RegisterArtGallery(Engine& engine) { engine.RegisterScene(kArtGalleryScene, BuildArtGalleryScene); }

}  // namespace ws
