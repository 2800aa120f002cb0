#include <string>

#include "game/salon/HairDyes.h"
#include "game/salon/MainController.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scenes/FlowBuild.h"
#include "scenes/SalonScene.h"

namespace ws::salonscene {

// The seventh column of the colour page: two-tone above, rainbow below.
void BuildDyes(SalonParts& parts) {
    MainController& c = *parts.controller;
    if (c.AllBtns_Cont.size() <= static_cast<size_t>(MainController::kLastPage)) return;
    Transform* page = c.AllBtns_Cont[static_cast<size_t>(MainController::kLastPage)]->transform();
    auto* dyes = c.gameObject()->AddComponent<HairDyes>();
    // Every plain swatch also tells the dyes a colour was picked (the tip colour, or the end of
    // the rainbow).
    for (Transform* child : page->children()) {
        const std::string& name = child->gameObject()->name();
        if (name.rfind("Color", 0) != 0) continue;
        if (auto* b = child->gameObject()->GetComponent<Button>()) {
            const int i = std::stoi(name.substr(5));
            b->AddListener([dyes, i] { dyes->ColourPicked(i); });
        }
    }
    const float x = kSwatchX0 + kSwatchStep * 6;
    struct Extra {
        const char* name;
        const char* art;
        float y;
        const char* op;
        void (HairDyes::*fn)();
    };
    const Extra extras[] = {
        {"TwoTone", "art/salon/swatch_twotone.png", kSwatchRowY, "HairDyes.TwoTone_Click", &HairDyes::TwoTone_Click},
        {"Rainbow", "art/salon/swatch_rainbow.png", -kSwatchRowY, "HairDyes.Rainbow_Click", &HairDyes::Rainbow_Click},
    };
    for (const Extra& e : extras) {
        auto fn = e.fn;
        Button* b = flowbuild::UiButton(e.name, page, e.art, {x, e.y}, {kSwatchSize, kSwatchSize}, e.op,
                                        [dyes, fn] { (dyes->*fn)(); });
        // Wiggles while armed and stops at the next disarm, like the colour swatches.
        auto* anim = b->gameObject()->AddComponent<Animator>();
        if (!c.AnimColors.empty() && c.AnimColors.front()) anim->controller = c.AnimColors.front()->controller;
        c.AnimColors.push_back(anim);
    }
}

}  // namespace ws::salonscene
