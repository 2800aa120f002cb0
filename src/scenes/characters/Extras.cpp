// The figures around the salon animals: the verdict's judges and the menu's tiger.
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "scenes/characters/Characters.h"
#include "scenes/characters/Clips.h"
#include "scenes/characters/Figure.h"

namespace ws::characters {

void AddPlainHair(const Layout& l, Transform* headT, const std::string& prefix);

// MenuTigerController reads these by index, so the order here and the order of its clips must
// change together.
const std::vector<std::string>& MenuTigerTriggers() {
    static const std::vector<std::string> t{"Wave", "Nod", "Hop", "TailWag"};
    return t;
}

// 0 gives the owl and any other number the rabbit. Judges have no head pivot, so their parts hang
// straight under "Rig".
GameObject* BuildJudge(int which, Transform* parent) {
    const bool owl = which == 0;
    const Layout& l = LayoutOf(owl ? "judges/owl" : "judges/rabbit");
    Figure f = BuildFigure(l, owl ? "Owl" : "Rabbit", parent, false);
    static std::shared_ptr<AnimatorController> controllers[2];
    auto& ctl = controllers[owl ? 0 : 1];
    if (!ctl || !l.fromFile) ctl = JudgeController(l);
    f.root->AddComponent<Animator>()->controller = ctl;
    return f.root;
}

GameObject* BuildMenuTiger(Transform* parent) {
    const Layout& l = LayoutOf("menu_tiger");
    Figure f = BuildFigure(l, "MenuTiger", parent, true);
    AddPlainHair(l, f.head->transform(), "MenuTiger");
    static std::shared_ptr<AnimatorController> ctl;
    // Kept between builds under the same rule as the judges' controllers.
    if (!ctl || !l.fromFile) ctl = MenuTigerController(l);
    f.root->AddComponent<Animator>()->controller = ctl;
    return f.root;
}

}  // namespace ws::characters
