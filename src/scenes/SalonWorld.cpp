/*
 * Sets up what stands in world space behind the canvas: the backdrop, the twelve animals, the tool
 * that follows the finger with its effects, and the shower on its dock. BuildWorld runs the steps
 * and leaves the results in parts and in the controller. The pieces share one scale of sorting
 * orders, from the backdrop at -100 through foam at 30 and the shower at 34 to the tool picture at
 * 40, so a new piece needs a number that fits between its neighbours.
 */
#include "game/flow/GameManager.h"
#include "game/salon/FingerMove.h"
#include "game/salon/MainController.h"
#include "game/salon/TriggerCheck.h"
#include "game/salon/WorkingDrag.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMesh.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SalonScene.h"
#include "scenes/characters/Characters.h"
#include "ui/Bubb_False.h"
#include "ui/FoamLook.h"

namespace ws::salonscene {

namespace {

GameObject* Sprite2D(const char* name, Transform* parent, const std::string& asset, int order) {
    GameObject* go = GameObject::Create(name, parent);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::FromAsset(asset);
    r->sortingOrder = order;
    return go;
}

// Effects made here wait to be played and fade to nothing over each particle's life. A caller that
// wants another ending sets alphaEnd afterwards, as the shower's water does.
ParticleSystem* Particles(const char* name, Transform* parent, const char* asset, int order) {
    GameObject* go = GameObject::Create(name, parent);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->sprite = Sprite::FromAsset(asset);
    ps->sortingOrder = order;
    ps->playOnAwake = false;
    ps->alphaEnd = 0;
    return ps;
}

// The follower starts parked at kParkX with its tip collider and its picture switched off, so it
// neither touches nor shows anything until they are enabled.
void BuildFollower(SalonParts& parts) {
    MainController& c = *parts.controller;
    GameObject* go = GameObject::Create("ToolFollower");
    go->transform()->SetPosition({FingerMove::kParkX, 0, 0});
    auto* follow = go->AddComponent<FingerMove>();
    go->AddComponent<TriggerCheck>();
    auto* tip = go->AddComponent<CircleCollider2D>();
    tip->radius = 0.22f;
    tip->isTrigger = true;
    tip->SetEnabled(false);
    follow->tip = tip;
    auto* pic = go->AddComponent<SpriteRenderer>();
    pic->sortingOrder = 40;
    pic->SetEnabled(false);
    follow->picture = pic;
    // A name's position here is its index in ToolPictures. Extra names won't compile, but if
    // kPictureCount grows without a new name, the last entry is null and can't be joined into a
    // path.
    static constexpr const char* kPictures[FingerMove::kPictureCount] = {
        "shampoo", "dryer", "scissors", "trimmer", "comb", "grower", "curler1", "curler2", "braid", "straightener", "dye"};
    for (int i = 0; i < FingerMove::kPictureCount; ++i)
        follow->ToolPictures[static_cast<size_t>(i)] =
            Sprite::FromAsset(std::string("art/salon/tools_world/") + kPictures[i] + ".png");

    // The three effects: the follower's only children until a cut trail comes.
    ParticleSystem* spray = Particles("SprayFx", go->transform(), "art/salon/fx/spray_drop.png", 38);
    spray->transform()->SetLocalEulerAngles({0, 0, 30});
    // Rate times lifetime gives the drops in the air at once: 45 * 0.5, about 22.
    spray->rateOverTime = 45;
    spray->startSpeed = 3.5f;
    spray->startLifetime = 0.5f;
    spray->startSize = 0.25f;
    spray->coneAngle = 18;
    ParticleSystem* air = Particles("AirFx", go->transform(), "art/salon/fx/air_puff.png", 38);
    air->transform()->SetLocalEulerAngles({0, 0, 30});
    air->rateOverTime = 20;
    air->startSpeed = 4;
    air->startLifetime = 0.45f;
    air->startSize = 0.45f;
    air->sizeEnd = 1.8f;
    ParticleSystem* sparkle = Particles("SparkleFx", go->transform(), "art/salon/fx/sparkle.png", 38);
    sparkle->shape = ParticleSystem::Shape::Circle;
    sparkle->radius = 0.35f;
    sparkle->rateOverTime = 16;
    sparkle->startSpeed = 0.8f;
    sparkle->startLifetime = 0.6f;
    sparkle->startSize = 0.32f;
    sparkle->sizeEnd = 0.2f;
    // Spray is 0, air 1 and sparkle 2; code that picks an effect by index depends on this order.
    follow->Pars = {spray, air, sparkle};

    follow->Trail = Prefab("CutTrail", [](Transform* parent) {
        return Sprite2D("CutTrail", parent, "art/salon/fx/cut_trail.png", 39);
    });
    parts.follower = follow;

    // With no steady rate and no loop, each play throws a single burst of 8 hairs. It has no
    // parent, so it doesn't travel with the tool.
    ParticleSystem* snip = Particles("CutParticle", nullptr, "art/salon/fx/hair_snip.png", 35);
    snip->loop = false;
    snip->duration = 0.3f;
    snip->rateOverTime = 0;
    snip->bursts = {{0, 8}};
    snip->startSpeed = 2.2f;
    snip->gravity = 7;
    snip->startLifetime = 0.7f;
    snip->startSize = 0.22f;
    snip->coneAngle = 70;
    c.Cutting_Particle = snip;

    // Single bubbles twice as often as little heaps.
    const auto bubble = Sprite::FromAsset("art/salon/fx/foam_bubble.png");
    const std::vector<std::shared_ptr<Sprite>> foams{bubble, bubble, Sprite::FromAsset("art/salon/fx/foam_cluster.png")};
    // The sprite list is captured by copy, because the prefab is used after this function has
    // returned; the copies still share the loaded pictures.
    c.Foam = Prefab("Foam", [foams](Transform* parent) {
        GameObject* foam = GameObject::Create("Foam", parent);
        foam->AddComponent<Bubb_False>()->SetEnabled(false);  // the fade starts when enabled
        GameObject* pic = GameObject::Create("Bubbles", foam->transform());
        pic->transform()->SetLocalScale(Vec3{});  // shown once its look is picked
        auto* r = pic->AddComponent<SpriteRenderer>();
        r->sprite = foams.front();
        r->sortingOrder = 30;
        auto* look = foam->AddComponent<FoamLook>();
        look->Bubbles = r;
        look->Pictures = foams;
        return foam;
    });
}

// The dock's anchored y (681 on page 0, 1200 elsewhere) reads as hundredths of a unit above the
// rail, so page 0 brings the shower just under the top of the view and the others lift it out.
void BuildShower(SalonParts& parts) {
    GameObject* rail = GameObject::Create("ShowerRail");
    // The rail's 0.01 and the dock's 100 cancel out, so the shower keeps its natural size while
    // the dock's position counts in hundredths. An x of 250 is 2.5 units; a y of 681 gives 4.1 +
    // 6.81 = 10.91, under the view's top at 12.1, and 1200 gives 16.1, well above it.
    rail->transform()->SetPosition({0, 4.1f, 0});
    rail->transform()->SetLocalScale({0.01f, 0.01f, 1});
    GameObject* dock = GameObject::CreateWith<RectTransform>("ShowerDock", rail->transform());
    auto* rt = dock->GetTransform<RectTransform>();
    rt->SetAnchoredPosition({250, MainController::kShowerLow});
    rt->SetLocalScale({100, 100, 1});
    parts.controller->Shower = rt;

    GameObject* shower = Sprite2D("Shower", dock->transform(), "art/salon/shower.png", 34);
    auto* box = shower->AddComponent<BoxCollider2D>();
    box->size = {2.0f, 2.4f};
    ParticleSystem* water = Particles("Water", shower->transform(), "art/salon/fx/water_drop.png", 33);
    // Just below the shower's box, whose lower edge is at -1.2, and turned around so the water
    // leaves downwards.
    water->transform()->SetLocalPosition({0, -1.22f, 0});
    water->transform()->SetLocalEulerAngles({0, 0, 180});
    water->rateOverTime = 70;
    water->startSpeed = 4;
    water->gravity = 6;
    water->startLifetime = 1.1f;
    water->coneAngle = 12;
    water->radius = 0.45f;
    water->startSize = 0.2f;
    water->alphaEnd = 0.4f;
    parts.shower = shower->AddComponent<WorkingDrag>();
}

}  // namespace

void BuildWorld(SalonParts& parts) {
    MainController& c = *parts.controller;
    GameObject* back = Sprite2D("Backdrop", nullptr, "art/salon/backdrop.png", -100);
    back->transform()->SetPosition({0, 2.5f, 5});
    c.charParent = GameObject::Create("CharParent");

    // Nearer than the follower (z 0), so touches and foam land on the hair, not on the tool.
    GameObject* holder = GameObject::Create("Characters");
    holder->transform()->SetPosition({0, 0, -1});
    // The loop index is the animal's number everywhere: in parts.characters, in All_Char and for
    // PrepareHair. All twelve are built, whichever one is chosen.
    for (int i = 0; i < 12; ++i) {
        GameObject* ch = BuildCharacter(i, holder->transform());
        parts.characters.push_back(ch);
        c.All_Char.push_back(ch);
        PrepareHair(ch, i);
    }
    // The choice is read once, here, so SelectedChar has to be set before the salon is built.
    BindHairData(c, GameManager::Instance().SelectedChar);
    BuildFollower(parts);
    BuildShower(parts);
    // Strands are triggers so the tool finds them, but nothing listens to strands touching each
    // other: without this most of each step went to testing and reporting those pairs.
    Physics2D::IgnoreLayerCollision(characters::kStrandLayer, characters::kStrandLayer);
}

}  // namespace ws::salonscene
