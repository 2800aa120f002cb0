/*
 * Starts the pop on enable; on disable it kills the tween before resetting the scale, so the next
 * pop starts from 1.
 */
#include "ui/MainPanelEnable.h"

#include "platform/core/GameObject.h"
#include "platform/tween/TweenShortcuts.h"

namespace ws {

void MainPanelEnable::OnEnable() {
    if (Col) Col->SetActive(true);
    pop_ = tween::Scale(transform(), Vec3{1.1f, 1.1f, 0}, 0.3f);
}

void MainPanelEnable::OnDisable() {
    if (Col) Col->SetActive(false);
    pop_.Kill();
    transform()->SetLocalScale({1, 1, 1});
}

}  // namespace ws
