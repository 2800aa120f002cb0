/*
 * Shows the Image for 0.1 to 0.5 s after each gap of 0.7 to 2 s, in an endless coroutine.
 */
#include "ui/BtnEye.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/Image.h"
#include "ui/Blink.h"

namespace ws {

void BtnEye::OnEnable() { StartCoroutine(Blink()); }

Task BtnEye::Blink() {
    for (;;) {
        co_await WaitSeconds(Random::Range(blink::kGapMin, blink::kGapMax));
        // Looked up again after each wait; without an Image the step is skipped.
        if (auto* img = gameObject()->GetComponent<Image>()) img->SetEnabled(true);
        co_await WaitSeconds(Random::Range(blink::kShutMin, blink::kShutMax));
        if (auto* img = gameObject()->GetComponent<Image>()) img->SetEnabled(false);
    }
}

}  // namespace ws
