/*
 * Steps the hair back one stroke at a time by keeping whole snapshots of the strands and foam.
 * While no pointer is down, Update keeps settled_ current; a press off the panel copies it to
 * before_, and once the stroke has ended and a difference shows, before_ goes onto done_. Undo
 * applies the newest snapshot and captures again, so the restored hair becomes the new starting
 * point. Capture and Apply must cover the same properties, or a change would go unnoticed or not
 * be put back.
 */
#include "game/salon/HairUndo.h"

#include "game/salon/HairTip.h"
#include "game/salon/HairWorking.h"
#include "game/salon/MainController.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/SpringManager.h"
#include "platform/render/SpriteMesh.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace ws {

namespace {
constexpr Color kLive = Color::White();
constexpr Color kGrey{0.55f, 0.55f, 0.55f, 0.6f};
}  // namespace

// Reads the live state without changing it. A tip colour that is switched off is recorded as none,
// and without a hair group the strand list stays empty.
HairUndo::Look HairUndo::Capture(MainController& c) {
    Look look;
    if (GameObject* hair = c.All_Hairs.get()) {
        std::vector<HairWorking*> strands;
        hair->GetComponentsInChildren<HairWorking>(strands, true);
        look.strands.reserve(strands.size());
        for (HairWorking* h : strands) {
            Transform* t = h->transform();
            Strand s;
            s.t = t;
            s.scale = t->localScale();
            s.position = t->localPosition();
            s.rotation = t->localRotation();
            if (auto* mesh = h->game_obj.get()) {
                s.color = mesh->color;
                // Keeps a shared pointer, so the earlier mesh stays alive as long as a snapshot
                // needs it. Looks compare this pointer, not the mesh's contents.
                s.mesh = mesh->mesh;
            }
            s.tag = h->gameObject()->tag();
            s.frame = h->counter1;
            if (const HairTip* tip = HairTip::Of(*h->gameObject())) {
                s.tipOn = true;
                s.tip = tip->color;
            }
            if (auto* springs = h->gameObject()->GetComponentInChildren<SpringManager>(true)) s.springs = springs->enabled();
            look.strands.push_back(std::move(s));
        }
    }
    for (const auto& ref : c.AllFoams) {
        GameObject* foam = ref.get();
        if (!foam) continue;
        Transform* t = foam->transform();
        look.foams.push_back({t->parent(), t->localPosition(), t->localScale()});
    }
    return look;
}

void HairUndo::Apply(MainController& c, const Look& look) {
    TweenService* tweens = TweenService::Current();
    for (const Strand& s : look.strands) {
        Transform* t = s.t.get();
        // The strand may have been destroyed since the snapshot; it is then left out.
        if (!t) continue;
        // A cut or a turn still in flight would carry on over the restored strand.
        if (tweens) tweens->Kill(t);
        t->SetLocalScale(s.scale);
        t->SetLocalPosition(s.position);
        t->SetLocalRotation(s.rotation);
        GameObject* go = t->gameObject();
        go->SetTag(s.tag);
        if (auto* h = go->GetComponent<HairWorking>()) {
            h->counter1 = s.frame;
            if (auto* mesh = h->game_obj.get()) {
                mesh->color = s.color;
                mesh->mesh = s.mesh;
            }
        }
        if (s.tipOn) {
            HairTip& tip = HairTip::Ensure(*go);
            tip.on = true;
            tip.color = s.tip;
        } else {
            // The strand may have gained a tip colour after the snapshot, so having none must be
            // restored too.
            HairTip::Clear(*go);
        }
        if (auto* springs = go->GetComponentInChildren<SpringManager>(true); springs && springs->enabled() != s.springs)
            springs->SetEnabled(s.springs);
    }
    // Foam is recorded by parent, place and scale and not by object, so all live foam is removed
    // and the recorded foam made anew. The list is cleared before it is refilled, so it holds no
    // entry for destroyed foam.
    for (auto& ref : c.AllFoams)
        if (GameObject* foam = ref.get()) GameObject::Destroy(foam);
    c.AllFoams.clear();
    if (!c.Foam) return;
    for (const Foam& f : look.foams) {
        GameObject* foam = c.Foam.Instantiate(f.parent.get());
        foam->transform()->SetLocalPosition(f.position);
        foam->transform()->SetLocalScale(f.scale);
        c.AllFoams.push_back(foam);
    }
}

void HairUndo::Start() {
    // The first stroke needs a look to go back to, so one is taken before any touch.
    if (MainController* c = MainController::instance.get()) settled_ = Capture(*c);
    Refresh();
}

void HairUndo::Update() {
    MainController* c = MainController::instance.get();
    if (!c) return;
    // The button belongs to the tool shelf: it leaves with it for the dress-up.
    if (Button* b = button.get()) {
        const bool shelf = c->Container && c->Container->gameObject()->activeSelf();
        if (b->gameObject()->activeSelf() != shelf) b->gameObject()->SetActive(shelf);
    }
    if (Input::GetPointerDown() && !EventSystem::PointerOverUi()) {
        open_ = false;  // the last stroke changed nothing
        stroking_ = true;
        before_ = settled_;  // taken before this frame's physics steps touched anything
    }
    // A release counts only if its press began a stroke; letting go of a button opens nothing.
    if (Input::GetPointerUp() && stroking_) {
        stroking_ = false;
        open_ = true;
    }
    // While the pointer is down nothing is captured, so settled_ still shows the hair from before
    // the touch. The frame of the release goes on to the capture.
    if (Input::GetPointer() && !Input::GetPointerUp()) return;
    settled_ = Capture(*c);
    // A cut's tween may show only after the release: the stroke stays open until it does.
    if (open_ && !(settled_ == before_)) {
        open_ = false;
        // before_ can be moved from because it is compared only while open_ is set, and the next
        // stroke assigns it afresh. What a tween changes after this goes into settled_ alone, so
        // one cut makes one entry.
        done_.push_back(std::move(before_));
        // An eleventh stroke drops the oldest look.
        if (done_.size() > kDepth) done_.pop_front();
        Refresh();
    }
}

bool HairUndo::Undo() {
    MainController* c = MainController::instance.get();
    if (!c || done_.empty()) return false;
    Apply(*c, done_.back());
    done_.pop_back();
    // Captured again so that the next stroke starts from the restored hair.
    settled_ = Capture(*c);
    // Closes any stroke still waiting for a change; otherwise Update could take the undo itself
    // for that change and record it.
    open_ = stroking_ = false;
    Refresh();
    return true;
}

// Must run after each change to done_, since the button's state and colour are set only here.
void HairUndo::Refresh() {
    const bool any = !done_.empty();
    if (Button* b = button.get()) b->SetInteractable(any);
    if (Image* i = image.get()) i->color = any ? kLive : kGrey;
}

}  // namespace ws
