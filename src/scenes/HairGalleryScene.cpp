/*
 * Builds and registers a viewer scene that lays out one labelled cell for each hair state. The
 * cells are left empty here: the HairGallery component receives their transforms, along with the
 * title text, and the two buttons call its Play and Next. Each cell is a world object while its
 * caption is on the canvas, so the positions of the two have to be kept in step.
 */
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/characters/Gallery.h"
#include "scenes/characters/HairGallery.h"

namespace ws {
namespace {

// Four columns of 2.7 fill the 10.8 width of the view. Twelve states fit in three rows; a
// thirteenth would have its floor at 8.2 - 23 + 0.5 = -14.3, below the view's edge at -9.6.
constexpr float kScale = 0.42f, kCellW = 2.7f, kCellH = 5.75f, kTop = 8.2f;

// Despite the parameter's name, any rectangle can be the parent: Button passes its own so that the
// caption is centred on its face.
void Label(RectTransform* canvas, const std::string& name, const std::string& text, Vec2 at, int size) {
    GameObject* g = GameObject::CreateWith<RectTransform>(name, canvas);
    g->GetTransform<RectTransform>()->Place(at, {520, 70});
    auto* t = g->AddComponent<Text>();
    t->SetFontSize(size);
    t->color = {0.29f, 0.17f, 0.31f, 1};
    t->SetText(text);
}

GameObject* Button(RectTransform* canvas, const char* name, const char* label, Vec2 at, Color color,
                   const char* op, std::function<void()> f) {
    GameObject* g = GameObject::CreateWith<RectTransform>(name, canvas);
    g->GetTransform<RectTransform>()->Place(at, {220, 110});
    auto* face = g->AddComponent<Image>();
    face->color = color;
    // Inside this namespace the plain name Button means the function above, so the component class
    // needs its qualifier.
    auto* b = g->AddComponent<ws::Button>();
    b->targetGraphic = face;
    b->Bind(op, std::move(f));
    Label(g->GetTransform<RectTransform>(), "Label", label, {0, 0}, 40);
    return g;
}

void BuildHairGalleryScene() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = {1, 0.96f, 0.88f, 1};

    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
    canvasGo->AddComponent<Canvas>();
    auto* canvas = canvasGo->GetTransform<RectTransform>();

    GameObject* host = GameObject::Create("HairGallery");
    auto* gallery = host->AddComponent<HairGallery>();
    // Four columns by three rows; each animal stands on its cell's floor with the tool's name.
    for (int i = 0; i < HairGallery::kStates; ++i) {
        const int col = i % 4, row = i / 4;
        // Subtracting 1.5 centres the four columns on x = 0, and the 0.5 lifts the floor to leave
        // room for the caption. State 5 is in column 1, row 1: x = -1.35 and floor = 8.2 - 11.5 +
        // 0.5 = -2.8.
        const float x = (static_cast<float>(col) - 1.5f) * kCellW, floor = kTop - kCellH * static_cast<float>(row + 1) + 0.5f;
        GameObject* cell = GameObject::Create(std::string("Cell") + std::to_string(i), host->transform());
        cell->transform()->SetLocalPosition({x, floor, 0});
        cell->transform()->SetLocalScale({kScale, kScale, 1});
        // Added in state order, so a cell's position in the list is its state number.
        gallery->Cells.push_back(cell->transform());
        // One world unit is 100 canvas units, and the caption sits 30 below the floor. For state 5
        // that gives (-135, -310).
        Label(canvas, std::string("State") + std::to_string(i), HairGallery::StateName(i), {x * 100, floor * 100 - 30}, 40);
    }
    GameObject* title = GameObject::CreateWith<RectTransform>("Title", canvas);
    title->GetTransform<RectTransform>()->Place({0, 890}, {1000, 90});
    auto* text = title->AddComponent<Text>();
    text->SetFontSize(56);
    text->color = {0.29f, 0.17f, 0.31f, 1};
    gallery->Title = text;
    // The buttons' x values, 135 and 405, are the centres of the third and fourth columns in
    // canvas units.
    Button(canvas, "PlayBtn", "salon", {135, -840}, {0.36f, 0.78f, 0.47f, 1}, "HairGallery.Play", [gallery] { gallery->Play(); });
    Button(canvas, "NextBtn", "next", {405, -840}, {1, 0.48f, 0.42f, 1}, "HairGallery.Next", [gallery] { gallery->Next(); });
}

}  // namespace

void RegisterHairGallery(Engine& engine) {
    // Registers only when the name is still unknown, so repeated calls add a single entry.
    if (engine.SceneIndex(kHairGalleryScene) < 0) engine.RegisterScene(kHairGalleryScene, BuildHairGalleryScene);
}

}  // namespace ws
