/*
 * Prepares a salon animal for hair play: builds it, attaches the shake and strand components, and
 * hands the controller its style frames. The same index selects the animal, its hair group and its
 * styles.
 */
#include <string_view>

#include "game/salon/HairWorking.h"
#include "game/salon/MainController.h"
#include "game/salon/ObjectShake.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteMesh.h"
#include "scenes/SalonScene.h"

#include "scenes/characters/Characters.h"

namespace ws::salonscene {

namespace {

// Indexed by character, so the order must follow the character indices, and the length must match
// the bound in PrepareHair.
const char* const kGroups[12] = {"All_CatHairs",   "All_CowHairs",      "All_DogHairs",   "All_ElephantHairs",
                                 "All_FoxHairs",   "All_HipoHairs",     "All_LlamaHairs", "All_MouseHairs",
                                 "All_PandaHairs", "All_SquirrelHairs", "All_TigerHairs", "All_UnicornHairs"};

// Searches depth first, finishing one child's whole subtree before its next sibling; the starting
// object itself is not tested.
GameObject* FindBelow(Transform* t, std::string_view name) {
    for (Transform* c : t->children()) {
        if (c->gameObject()->name() == name) return c->gameObject();
        if (GameObject* g = FindBelow(c, name)) return g;
    }
    return nullptr;
}

std::vector<GameObject*> StrandsOf(GameObject* ch) {
    return characters::Strands(ch);
}

}  // namespace

GameObject* BuildCharacter(int index, Transform* parent) {
    return characters::Build(index, parent);
}

void PrepareHair(GameObject* ch, int index) {
    if (!ch || index < 0 || index >= 12) return;
    // Without a matching group only the shake is left out; the strands are still prepared.
    if (GameObject* group = FindBelow(ch->transform(), kGroups[index])) {
        auto* shake = group->AddComponent<ObjectShake>();
        // The rest position is local, so it holds wherever the animal is placed.
        shake->ObjPos = group->transform()->localPosition();
        shake->SetEnabled(false);  // on only while the dryer blows
    }
    for (GameObject* s : StrandsOf(ch)) s->AddComponent<HairWorking>();
}

// The frames depend on the index; the reaction triggers are the same for every animal.
void BindHairData(MainController& c, int index) {
    const characters::StyleFrames& f = characters::Styles(index);
    c.Curl1_Sp = f.curl1;
    c.Curl2_Sp = f.curl2;
    c.Braid_Sp = f.braid;
    c.AnimName = characters::ReactionTriggers();
}

}  // namespace ws::salonscene
