#include <string_view>

#include "game/salon/HairWorking.h"
#include "game/salon/MainController.h"
#include "game/salon/ObjectShake.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteMesh.h"
#include "scenes/SalonScene.h"
#include "scenes/SalonStandIn.h"

// Flip to 1 once the twelve real animals build (scenes/characters).
#ifndef WS_SALON_REAL_CHARACTERS
#define WS_SALON_REAL_CHARACTERS 1
#endif

#if WS_SALON_REAL_CHARACTERS
#include "scenes/characters/Characters.h"
#endif

namespace ws::salonscene {

namespace {

const char* const kGroups[12] = {"All_CatHairs",   "All_CowHairs",      "All_DogHairs",   "All_ElephantHairs",
                                 "All_FoxHairs",   "All_HipoHairs",     "All_LlamaHairs", "All_MouseHairs",
                                 "All_PandaHairs", "All_SquirrelHairs", "All_TigerHairs", "All_UnicornHairs"};

GameObject* FindBelow(Transform* t, std::string_view name) {
    for (Transform* c : t->children()) {
        if (c->gameObject()->name() == name) return c->gameObject();
        if (GameObject* g = FindBelow(c, name)) return g;
    }
    return nullptr;
}

std::vector<GameObject*> StrandsOf(GameObject* ch) {
#if WS_SALON_REAL_CHARACTERS
    return characters::Strands(ch);
#else
    return salonstandin::Strands(ch);
#endif
}

}  // namespace

GameObject* BuildCharacter(int index, Transform* parent) {
#if WS_SALON_REAL_CHARACTERS
    return characters::Build(index, parent);
#else
    return salonstandin::BuildCharacter(index, parent);
#endif
}

void PrepareHair(GameObject* ch, int index) {
    if (!ch || index < 0 || index >= 12) return;
    if (GameObject* group = FindBelow(ch->transform(), kGroups[index])) {
        auto* shake = group->AddComponent<ObjectShake>();
        shake->ObjPos = group->transform()->localPosition();
        shake->SetEnabled(false);  // on only while the dryer blows
    }
    for (GameObject* s : StrandsOf(ch)) s->AddComponent<HairWorking>();
}

void BindHairData(MainController& c, int index) {
#if WS_SALON_REAL_CHARACTERS
    const characters::StyleFrames& f = characters::Styles(index);
    c.Curl1_Sp = f.curl1;
    c.Curl2_Sp = f.curl2;
    c.Braid_Sp = f.braid;
    c.AnimName = characters::ReactionTriggers();
#else
    (void)index;
    const salonstandin::Frames& f = salonstandin::StyleFrames();
    c.Curl1_Sp = f.curl1;
    c.Curl2_Sp = f.curl2;
    c.Braid_Sp = f.braid;
    c.AnimName = {"Hop"};
#endif
}

}  // namespace ws::salonscene
