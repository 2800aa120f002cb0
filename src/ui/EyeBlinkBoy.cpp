/*
 * Shows the SpriteRenderer for 0.1 to 0.5 s after each gap of 0.7 to 2 s, in an endless coroutine.
 */
#include "ui/EyeBlinkBoy.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/Blink.h"

namespace ws {

void EyeBlinkBoy::OnEnable() { StartCoroutine(Blink()); }

Task EyeBlinkBoy::Blink() {
    for (;;) {
        co_await WaitSeconds(Random::Range(blink::kGapMin, blink::kGapMax));
        // Fetched anew after each wait; an object without a renderer is simply passed over.
        if (auto* r = gameObject()->GetComponent<SpriteRenderer>()) r->SetEnabled(true);
        co_await WaitSeconds(Random::Range(blink::kShutMin, blink::kShutMax));
        if (auto* r = gameObject()->GetComponent<SpriteRenderer>()) r->SetEnabled(false);
    }
}

}  // namespace ws
