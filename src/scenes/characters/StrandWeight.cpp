#include "scenes/characters/StrandWeight.h"

#include <cmath>

#include "game/salon/HairWorking.h"
#include "game/salon/MainController.h"
#include "game/salon/SalonLinks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/SpringManager.h"

namespace ws::characters {

void StrandWeight::FixedUpdate() {
    SpringManager* s = springs.get();
    if (!s) return;
    const MainController* c = MainController::instance.get();
    s->weight = c && c->Shower_Bool ? wetWeight : weight;
    s->wind = breeze;
    // The salon adds the tool behaviour after the strand is built.
    if (!lookedForHair_) {
        lookedForHair_ = true;
        hair = gameObject()->GetComponent<HairWorking>();
    }
    const HairWorking* h = hair.get();
    if (!c || !c->Blower_bool || !h || !h->Tap) return;
    const Vec2 from = salon::PointerWorld().xy(), at = transform()->position().xy();
    const Vec2 d = at - from;
    const float dist = d.Length();
    if (dist < 1e-4f) return;
    const Vec2 away = d / dist;
    // Stronger near the nozzle, and never steady: hair flutters in a stream of air.
    gust_ += Time::fixedDeltaTime * 19.0f;
    const float near = 1.0f / (1.0f + 0.35f * dist);
    const float flutter = std::sin(gust_ + at.x * 3.1f) * 0.6f + std::sin(gust_ * 1.7f + at.y * 2.3f) * 0.3f;
    // Strong enough to lift even grown hair off its weight.
    const float push = blast * near + 1.3f * s->WeightPull();
    s->wind = (away * (1 + 0.4f * flutter) + Vec2{-away.y, away.x} * (flutter * 0.6f)) * push;
}

}  // namespace ws::characters
