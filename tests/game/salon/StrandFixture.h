#pragma once
// One stand-in character with a single upright strand rooted at (0, 5) (reach 2.4, tip at
// (0, 7.4)), the controller with the stand-in style frames and two dye colours, and a tool
// follower: enough to play every tool on one strand.
#include "game/salon/FingerMove.h"
#include "game/salon/HairWorking.h"
#include "game/salon/MainController.h"
#include "game/salon/TriggerCheck.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/SalonScene.h"
#include "game/salon/SalonStandIn.h"
#include "ui/Bubb_False.h"
#include "game/salon/SalonWorld.h"

namespace ws::test {

inline constexpr Vec2 kRoot{0, 5};
inline constexpr float kReach = salonstandin::kStrandLength;

inline void BuildStrandFixture() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 2.5f, -10});
    cam->AddComponent<Camera>();
    GameObject::Create("Achievements")->AddComponent<AchievementUpdater>();

    auto* c = GameObject::Create("MainController")->AddComponent<MainController>();
    GameObject* holder = GameObject::Create("Characters");
    holder->transform()->SetPosition({0, 0, -1});
    GameObject* ch = salonstandin::BuildCharacter(0, holder->transform(), 1);
    c->All_Char = {ch};
    salonscene::PrepareHair(ch, 0);
    salonscene::BindHairData(*c, 0);
    // The stand-in strand shows the stand-in's plain frame: its styles must be those frames, or
    // winding back to frame 0 would swap in another animal's mesh.
    const salonstandin::Frames& own = salonstandin::StyleFrames();
    c->Curl1_Sp = own.curl1;
    c->Curl2_Sp = own.curl2;
    c->Braid_Sp = own.braid;
    c->HairColors = {Color(1, 0, 0, 1), Color(0, 0, 1, 1)};
    c->Foam = Prefab("Foam", [](Transform* parent) {
        GameObject* f = GameObject::Create("Foam", parent);
        f->AddComponent<Bubb_False>()->SetEnabled(false);
        return f;
    });
    auto* snip = GameObject::Create("CutParticle")->AddComponent<ParticleSystem>();
    snip->playOnAwake = false;
    c->Cutting_Particle = snip;

    GameObject* strand = salonstandin::Strands(ch).front();
    strand->transform()->SetPosition({kRoot.x, kRoot.y, -1});
    strand->transform()->SetRotation(Quat::Identity());

    GameObject* f = GameObject::Create("ToolFollower");
    f->transform()->SetPosition({FingerMove::kParkX, 0, 0});
    auto* follow = f->AddComponent<FingerMove>();
    f->AddComponent<TriggerCheck>();
    auto* tip = f->AddComponent<CircleCollider2D>();
    tip->radius = 0.2f;
    tip->isTrigger = true;
    tip->SetEnabled(false);
    follow->tip = tip;
    for (int i = 0; i < 3; ++i) {
        auto* ps = GameObject::Create("Fx" + std::to_string(i), f->transform())->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        follow->Pars[static_cast<size_t>(i)] = ps;
    }
    follow->Trail = Prefab("CutTrail", [](Transform* parent) { return GameObject::Create("CutTrail", parent); });
}

class StrandWorld : public SalonWorld {
public:
    StrandWorld() {
        world.Open("3.WorkingScene", BuildStrandFixture);
        Frames(1);
        strand = salonstandin::Strands(controller().All_Char[0]).front();
        hair = strand->GetComponent<HairWorking>();
    }
    Vec3 scale() const { return strand->transform()->localScale(); }
    void SetScaleY(float y) { strand->transform()->SetLocalScale({1, y, 1}); }
    // The finger held at a world point, seen by the next frame.
    void PointAt(Vec2 w) {
        if (Input::GetPointer()) Move(w);
        else Down(w);
        Frames(1);
    }

    GameObject* strand = nullptr;
    HairWorking* hair = nullptr;
};

}  // namespace ws::test
