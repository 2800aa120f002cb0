/*
 * Moves an object with the finger, in a way chosen by the object's name. The shower runs water and
 * sound, fades the foams, eases toward a clamped target and returns to Pos on release; other items
 * follow the finger directly and are measured against their anchor when dropped. Touch-down stores
 * the offset the drag relies on, and each phase ends by calling its subscribers. Once thrown_ is
 * set, all three handlers return at once.
 */
#include "game/salon/WorkingDrag.h"

#include <algorithm>
#include <cstdio>

#include "game/salon/MainController.h"
#include "game/salon/SalonLinks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteMesh.h"
#include "platform/tween/TweenShortcuts.h"

namespace ws {

namespace {

ParticleSystem* Water(Transform* t) {
    return t->childCount() > 0 ? t->GetChild(0)->gameObject()->GetComponent<ParticleSystem>() : nullptr;
}

}  // namespace

// One counter serves all three lists, so an id names a single subscription and Unsubscribe can
// search every list for it.
int WorkingDrag::Subscribe(std::vector<Sub>& list, Event e) {
    list.push_back({nextId_, std::move(e)});
    return nextId_++;
}

void WorkingDrag::Unsubscribe(int id) {
    for (auto* list : {&down_, &move_, &up_})
        list->erase(std::remove_if(list->begin(), list->end(), [id](const Sub& s) { return s.id == id; }), list->end());
}

// Handlers must not subscribe to this list or unsubscribe from inside the call, since that changes
// the vector being walked.
void WorkingDrag::Raise(const std::vector<Sub>& list) {
    for (const Sub& s : list)
        if (s.fn) s.fn();
}

bool WorkingDrag::IsShower() const { return gameObject()->name() == "Shower"; }

void WorkingDrag::Start() {
    Node1 = GameObject::Find("Node1");
    Pos = transform()->localPosition();
}

Transform* WorkingDrag::AnchorOf(const GameObject& item, MainController& c, float& limit) {
    const bool necklace = item.CompareTag("Necklace");
    limit = necklace ? kNecklaceLimit : kFaceLimit;
    return necklace ? salon::PlaceAnchor(c) : salon::FaceAnchor(c);
}

void WorkingDrag::OnPointerDown() {
    if (thrown_) return;
    offset = transform()->position() - salon::PointerWorld();
    MainController* c = MainController::instance.get();
    if (IsShower() && c) {
        if (ParticleSystem* water = Water(transform())) water->Play();
        c->Bool_False();
        if (GameObject* node = Node1.get())
            for (Transform* child : node->transform()->children())
                if (auto* mesh = child->gameObject()->GetComponent<SpriteMeshInstance>()) mesh->sortingOrder = 18;
        salon::Play(c->LoveWater.get());
        salon::Play(c->ShowerSound.get());
        salon::FadeAllFoams(*c);
    }
    Raise(down_);
}

void WorkingDrag::OnPointerDrag() {
    if (thrown_) return;
    const Vec3 p = salon::PointerWorld() + offset;
    MainController* c = MainController::instance.get();
    if (IsShower() && c) {
        x = std::clamp(p.x, kShowerMinX, kShowerMaxX);
        y = std::clamp(p.y, kShowerMinY, kShowerMaxY);
        // The share of the remaining distance covered this frame: about 0.05 at 60 frames a
        // second. The cap keeps a frame longer than a third of a second from overshooting the
        // target.
        const float k = std::min(Time::deltaTime() * 3, 1.0f);
        transform()->SetPosition(Vec3::Lerp(transform()->position(), {x, y, 0}, k));
        c->Shower_Bool = true;
        salon::FadeAllFoams(*c);
    } else {
        transform()->SetPosition(p);
    }
    Raise(move_);
}

void WorkingDrag::OnPointerUp() {
    if (thrown_) return;
    MainController* c = MainController::instance.get();
    if (c) salon::Stop(c->ShowerSound.get());
    if (IsShower()) {
        if (ParticleSystem* water = Water(transform())) water->Stop();
        if (c) c->Shower_Bool = false;
        tween::LocalMove(transform(), Pos, 0.4f);
        char line[64];
        std::snprintf(line, sizeof line, "Pos x : %g", static_cast<double>(transform()->position().x));
        Log::Info(line);
    } else if (c) {
        float limit = 0;
        if (Transform* anchor = AnchorOf(*gameObject(), *c, limit)) {
            // Depth is left out, so only x and y count; exactly at the limit the item stays.
            Dis = (transform()->position().xy() - anchor->position().xy()).Length();
            if (Dis > limit) {
                // Once only: a grab while it spins away would give the budget back again.
                thrown_ = true;
                if (auto* box = gameObject()->GetComponent<Collider2D>()) box->SetEnabled(false);
                salon::GiveBackAccessory(*c);
                tween::Rotate(transform(), {0, 0, 2024}, 0.28f, RotateMode::Fast);
                GameObject* self = gameObject();
                // The callback tests this reference because the object may already be gone when
                // the tween ends.
                Ref<GameObject> alive(self);
                tween::Scale(transform(), 0.0f, 0.3f).OnComplete([alive] {
                    if (GameObject* go = alive.get()) GameObject::Destroy(go);
                });
            }
        }
    }
    // Subscribers still hear the release that threw the item, and thrown() is already true by
    // then.
    Raise(up_);
}

}  // namespace ws
