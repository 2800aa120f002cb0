#include <string>

#include "game/screens/SelectionObj.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scenes/AchievementPieces.h"
#include "scenes/FlowBuild.h"
#include "scenes/FlowHome.h"
#include "scenes/FlowPieces.h"
#include "scenes/GameScenes.h"
#include "ui/BtnAnim.h"

namespace ws {
namespace {

constexpr const char* kIconFolders[12] = {"cat",  "cow",   "dog",   "elephant", "fox",   "hipo",
                                          "llama", "mouse", "panda", "squirrel", "tiger", "unicorn"};

}  // namespace

void BuildSelectionScene() {
    using namespace flowbuild;
    MainCamera();
    RectTransform* canvas = MakeCanvas();
    Backdrop(canvas, "art/selection/backdrop.png");
    auto* sel = GameObject::Create("SelectionObj")->AddComponent<SelectionObj>();

    // Every animal as a button in a grid of three by four; the carousel comes later.
    RectTransform* grid = UiObject("Characters", canvas, {0, 80}, {900, 1240});
    for (int i = 0; i < 12; ++i) {
        Vec2 pos{-300.0f + 300.0f * static_cast<float>(i % 3), 465.0f - 310.0f * static_cast<float>(i / 3)};
        std::string asset = std::string("art/characters/icons/") + kIconFolders[i] + ".png";
        std::string name = std::string("Char") + std::to_string(i);
        Button* b = UiButton(name.c_str(), grid, asset.c_str(), pos, {240, 240});
        b->Bind("SelectionObj.CharClick", i, [sel, i] { sel->CharClick(i); });
    }
    Button* mini = UiButton("MiniGameBtn", canvas, "art/selection/btn_minigame.png", {330, -760}, {200, 200},
                            "SelectionObj.MiniGameClick", [sel] { sel->MiniGameClick(); });
    mini->gameObject()->AddComponent<BtnAnim>()->val = 0.08f;

    AddHomeButtons(canvas, false);
    AddSoundManager();
    AchievementPieces pieces = AddAchievementPieces(canvas, "2.CharacterSelection");
    sel->AchPanel = pieces.listPanel;
    BindAchievementsButton(pieces, "SelectionObj.AchClick", [sel] { sel->AchClick(); });
}

}  // namespace ws
