/*
 * Eases one randomly chosen axis of the button down by val and back to the scale kept in Start,
 * until OnDisable clears Stop.
 */
#include "ui/BtnAnim.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenShortcuts.h"

namespace ws {

void BtnAnim::Start() { scalOrg = transform()->localScale(); }

void BtnAnim::OnEnable() {
    RandNum = Random::Range(0, 2);
    Stop = true;
    StartCoroutine(Breathe());
}

void BtnAnim::OnDisable() { Stop = false; }

Task BtnAnim::Breathe() {
    do {
        // With val 0.1, an x scale of 1 is squeezed to 0.9.
        Vec3 s = transform()->localScale();
        if (RandNum == 0) s.x -= val;
        else s.y -= val;
        tween::Scale(transform(), s, 0.5f);
        co_await WaitSeconds(0.5f);
        tween::Scale(transform(), scalOrg, 0.5f);
        co_await WaitSeconds(0.4f);
    } while (Stop);
}

}  // namespace ws
