/*
 * Moves the tool follower with the held pointer and switches the armed tool's picture, contact
 * point and effects. Update works in a fixed order: clean up after a release, refresh the picture
 * and contact point, then, only while held, move and run the branch of the armed tool. The tool
 * itself is read from MainController's flags each frame, so a change of tool in mid-hold takes
 * effect on the next Update.
 */
#include "game/salon/FingerMove.h"

#include "game/salon/MainController.h"
#include "game/salon/SalonLinks.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace ws {

namespace {

void PlayPs(const Ref<ParticleSystem>& p) {
    // Called on each held frame, so a system that is already emitting is left alone instead of
    // being started again.
    if (ParticleSystem* ps = p.get(); ps && !ps->isEmitting()) ps->Play();
}
void StopPs(const Ref<ParticleSystem>& p) {
    if (ParticleSystem* ps = p.get()) ps->Stop();
}

// The tools that switch the round contact point on. Shampoo, dryer and comb are not among them.
bool ContactTool(const MainController& c) {
    return c.ScissorBool || c.TrimmBool || c.Grower_bool || c.Curl1_bool || c.Curl2_bool || c.Braid_bool ||
           c.Straight_bool || c.Color_Bool;
}

}  // namespace

void FingerMove::ShowPicture(const MainController& c, bool held) {
    SpriteRenderer* r = picture.get();
    if (!r) return;
    // Stays -1 when no listed flag is set, which hides the picture. If several flags are set, the
    // first in the chain wins.
    int which = -1;
    if (c.Shampo_Bool) which = Shampoo;
    else if (c.Blower_bool) which = Dryer;
    else if (c.ScissorBool) which = Scissors;
    else if (c.TrimmBool) which = Trimmer;
    else if (c.Comb_bool) which = Comb;
    else if (c.Grower_bool) which = Grower;
    else if (c.Curl1_bool) which = Curl1;
    else if (c.Curl2_bool) which = Curl2;
    else if (c.Braid_bool) which = Braid;
    else if (c.Straight_bool) which = Straightener;
    else if (c.Color_Bool) which = Dye;
    // The range test must come before the lookup, because -1 would index outside the array. A tool
    // without a picture hides the renderer too.
    const bool show = held && which >= 0 && ToolPictures[static_cast<size_t>(which)];
    if (show) r->sprite = ToolPictures[static_cast<size_t>(which)];
    if (r->enabled() != show) r->SetEnabled(show);
}

void FingerMove::Update() {
    MainController* c = MainController::instance.get();
    Transform* t = transform();
    GameObject* go = gameObject();
    if (Input::GetPointerUp()) {
        // Parked off to the side, so the idle follower does not stay where the finger last was.
        t->SetLocalPosition({kParkX, 0, 0});
        // Children 0 to 2 are the effects, so a fourth child at index 3 is the cut trail of the
        // stroke just ended.
        if (t->childCount() == 4) GameObject::Destroy(t->GetChild(3)->gameObject());
        StopPs(Pars[1]);
        StopPs(Pars[0]);
        StopPs(Pars[2]);
        if (auto* box = go->GetComponent<BoxCollider2D>()) GameObject::Destroy(box);
    }
    const bool held = Input::GetPointer();
    if (c) ShowPicture(*c, held);
    if (CircleCollider2D* contact = tip.get()) {
        const bool on = held && c && ContactTool(*c);
        if (contact->enabled() != on) contact->SetEnabled(on);
    }
    if (!held || !c) return;

    const Vec3 p = salon::PointerWorld();
    t->SetPosition({p.x, p.y, 0});

    if (c->ScissorBool || c->TrimmBool) {
        // Three children mean no trail exists yet. The new one makes four, so a stroke gets a
        // single trail however many frames it lasts.
        if (t->childCount() == 3 && Trail) {
            GameObject* trail = Trail.Instantiate(t);
            trail->transform()->SetLocalPosition({0, 0, 0});
            obbjj = trail;
        }
        return;
    }
    if (c->Comb_bool) {
        // Added on the first combing frame only; later frames of the hold find it and keep it.
        if (!go->GetComponent<BoxCollider2D>()) {
            auto* box = go->AddComponent<BoxCollider2D>();
            box->offset = {0, 0};
            box->size = {kCombBox, kCombBox};
            box->isTrigger = true;
        }
        return;
    }
    if (c->Color_Bool) {
        if (ParticleSystem* spray = Pars[0].get()) {
            const int i = c->HairColor_Selected;
            // An index outside the palette leaves the spray in its previous colour.
            if (i >= 0 && i < static_cast<int>(c->HairColors.size())) spray->startColor = c->HairColors[static_cast<size_t>(i)];
        }
        PlayPs(Pars[0]);
        StopPs(Pars[1]);
    } else if (c->Blower_bool) {
        PlayPs(Pars[1]);
        StopPs(Pars[0]);
    } else if (c->Straight_bool || c->Curl1_bool || c->Curl2_bool || c->Braid_bool) {
        PlayPs(Pars[2]);
    } else {
        return;
    }
    // Reached by the dye, dryer and styling branches, so a box left from combing earlier in the
    // same hold goes away.
    if (auto* box = go->GetComponent<BoxCollider2D>()) GameObject::Destroy(box);
}

}  // namespace ws
