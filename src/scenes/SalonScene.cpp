/*
 * Assembles the salon in a fixed order: the controller first, as the builders fill its fields
 * through parts, then the world, the canvas and the panel. The dyes use the panel's last page and
 * the locks look up its swatches, so both follow it. The tutorial leaves out dress-up, undo, dyes,
 * home buttons and locks.
 */
#include "scenes/SalonScene.h"
#include "scenes/BackKeyPieces.h"
#include "scenes/FlowHome.h"

#include "game/salon/MainController.h"
#include "platform/core/GameObject.h"
#include "scenes/AchievementPieces.h"
#include "scenes/FlowBuild.h"
#include "scenes/FlowPieces.h"
#include "platform/ui/RectTransform.h"

namespace ws {

SalonParts BuildSalon(bool tutorial) {
    SalonParts parts;
    // The view spans y -7.1 to 12.1 and x -5.4 to 5.4; the tool table fills the bottom 4.8.
    flowbuild::MainCamera({0, 2.5f, -10}, 9.6f);
    GameObject* ctl = GameObject::Create("MainController");
    parts.controller = ctl->AddComponent<MainController>();
    salonscene::BuildWorld(parts);
    parts.canvas = flowbuild::MakeCanvas();
    salonscene::BuildPanel(parts, tutorial);
    if (!tutorial) salonscene::BuildDressUpPanel(parts);
    if (!tutorial) salonscene::BuildUndo(parts);
    if (!tutorial) salonscene::BuildDyes(parts);
    salonscene::BuildSounds(*parts.controller);
    AddSoundManager(nullptr, {0, 4, -1});
    AddAchievementPieces(parts.canvas, tutorial ? "3.TutorialWorkingScene" : "3.WorkingScene");
    if (!tutorial) salonscene::BuildLocks(parts, AddBackKey(AddHomeButtons(parts.canvas, false, salonscene::kCloseAt)));
    return parts;
}

}  // namespace ws
