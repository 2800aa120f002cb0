/*
 * Adds the ways out of a screen and connects its achievements button. The home and character
 * buttons both call one HomeClick component, which also holds the ad caller created beneath it.
 */
#include "scenes/FlowHome.h"

#include "game/flow/GameManager.h"
#include "game/flow/HomeClick.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scenes/AchievementPieces.h"
#include "scenes/AdPieces.h"
#include "scenes/FlowBuild.h"
#include "scenes/characters/Characters.h"

namespace ws {

HomeClick* AddHomeButtons(Transform* canvas, bool withCharSelect, Vec2 at) {
    using namespace flowbuild;
    GameObject* go = UiObject("HomeClick", canvas, {0, 0}, {1080, 1920})->gameObject();
    auto* home = go->AddComponent<HomeClick>();
    home->AdsCaller = AddAdsCaller("AdsCaller", go->transform(), Adspref::Menu);
    // A round cross leaves for the menu; the face of the animal just played goes back to the animals.
    UiButton("HomeBtn", go->transform(), "art/common/btn_close.png", at, {150, 150}, "HomeClick.HomeBtn",
             [home] { home->HomeBtn(); });
    // The offset of 170 leaves 20 units between two buttons 150 wide. The face is chosen while the
    // scene is built, so a later change of SelectedChar does not alter it.
    if (withCharSelect)
        UiButton("CharBtn", go->transform(), AnimalIcon(GameManager::Instance().SelectedChar).c_str(), {at.x + 170, at.y}, {150, 150},
                 "HomeClick.CharClickBtn", [home] { home->CharClickBtn(); });
    return home;
}

std::string AnimalIcon(int character) {
    const char* folder = characters::Folder(character);
    // An empty folder name selects the fox, so the path always names a file.
    return std::string("art/characters/icons/") + (*folder ? folder : "fox") + ".png";
}

void BindAchievementsButton(const AchievementPieces& pieces, const std::string& operation,
                            std::function<void()> call) {
    if (!pieces.button) return;
    Button* b = pieces.button->GetComponent<Button>();
    // The Button may sit on a child of the piece rather than on the piece itself.
    if (!b) b = pieces.button->GetComponentInChildren<Button>(true);
    if (b) b->Bind(operation, std::move(call));
}

}  // namespace ws
