/*
 * Sets the image's alpha on each update from how far its centre lies from the middle of the
 * canvas.
 */
#include "game/salon/PageTint.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace ws {

void PageTint::Update() {
    auto* rt = gameObject()->GetTransform<RectTransform>();
    auto* image = gameObject()->GetComponent<Image>();
    Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    if (!rt || !image || !canvas) return;
    auto* root = canvas->gameObject()->GetTransform<RectTransform>();
    const float middle = root ? root->size().x * 0.5f : 540.0f;
    const float away = std::abs(rt->CanvasCenter().x - middle);
    // Linear falloff: with fadeDistance 960, a tint 240 units off shows at 0.75 of alpha, and from
    // 960 on at 0.
    image->color.a = alpha * std::clamp(1.0f - away / fadeDistance, 0.0f, 1.0f);
}

}  // namespace ws
