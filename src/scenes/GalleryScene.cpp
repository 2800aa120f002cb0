/*
 * Builds a viewer scene for the game's characters and registers it on request. The builder creates
 * the figures, the title and the button, and stores the figures and title in one CharacterGallery
 * component, which the button calls to move on. Figures live in world units, while the title and
 * button live on a canvas in canvas units.
 */
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/characters/CharacterGallery.h"
#include "scenes/characters/Characters.h"
#include "scenes/characters/Gallery.h"

namespace ws {

void BuildCharacterGalleryScene() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = {0.93f, 0.89f, 1, 1};

    GameObject* host = GameObject::Create("Gallery");
    auto* gallery = host->AddComponent<CharacterGallery>();
    // Three columns by four rows over the 10.8 x 19.2 view; each animal stands on its cell's floor.
    constexpr float kScale = 0.4f, kCellW = 3.6f, kCellH = 4.45f;
    for (int i = 0; i < characters::kCount; ++i) {
        const int col = i % 3, row = i / 3;
        GameObject* cell = GameObject::Create(std::string("Cell") + characters::Name(i), host->transform());
        // The 0.9 keeps a margin under the top edge at 9.6, and row + 1 gives the bottom of the
        // cell rather than its top. Animal 4 is in column 1, row 1: x = 0 and y = 8.7 - 8.9 =
        // -0.2. The fourth row's floor is at -9.1, still above the lower edge at -9.6.
        cell->transform()->SetLocalPosition({(static_cast<float>(col) - 1) * kCellW, 9.6f - 0.9f - kCellH * static_cast<float>(row + 1), 0});
        cell->transform()->SetLocalScale({kScale, kScale, 1});
        // Added in index order, so a position in Animals is also the character's index.
        gallery->Animals.push_back(characters::Build(i, cell->transform()));
    }
    const float extraX[3] = {-3.2f, 3.2f, 0};
    const float extraY[3] = {1.0f, 1.0f, -8.4f};
    // The first two places are the judges' and the last is the menu tiger's; both coordinate
    // arrays follow that order.
    for (int j = 0; j < 3; ++j) {
        GameObject* cell = GameObject::Create("Extra" + std::to_string(j), host->transform());
        cell->transform()->SetLocalPosition({extraX[j], extraY[j], 0});
        cell->transform()->SetLocalScale({0.7f, 0.7f, 1});
        gallery->Extras.push_back(j < 2 ? characters::BuildJudge(j, cell->transform())
                                        : characters::BuildMenuTiger(cell->transform()));
    }

    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
    canvasGo->AddComponent<Canvas>();
    auto* canvasRt = canvasGo->GetTransform<RectTransform>();
    GameObject* title = GameObject::CreateWith<RectTransform>("Title", canvasRt);
    // The title spans x from -510 to 350 and the button from 380 to 520, so they stay 30 units
    // apart and inside the canvas edge at 540.
    title->GetTransform<RectTransform>()->Place({-80, 900}, {860, 90});
    auto* text = title->AddComponent<Text>();
    text->SetFontSize(56);
    text->color = {0.29f, 0.17f, 0.31f, 1};
    gallery->Title = text;

    GameObject* next = GameObject::CreateWith<RectTransform>("NextBtn", canvasRt);
    next->GetTransform<RectTransform>()->Place({450, 895}, {140, 110});
    auto* face = next->AddComponent<Image>();
    // No sprite is set, so the button's face is just this colour.
    face->color = {1, 0.48f, 0.42f, 1};
    auto* button = next->AddComponent<Button>();
    button->targetGraphic = face;
    button->Bind("CharacterGallery.Next", [gallery] { gallery->Next(); });
}

void RegisterCharacterGallery(Engine& engine) {
    // A negative index means the name is not registered yet; the check makes a second call do
    // nothing.
    if (engine.SceneIndex(kCharacterGalleryScene) < 0) engine.RegisterScene(kCharacterGalleryScene, BuildCharacterGalleryScene);
}

}  // namespace ws
