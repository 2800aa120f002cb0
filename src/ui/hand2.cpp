/*
 * Tweens the object's scale to zero over 0.2 seconds.
 */
#include "ui/hand2.h"

#include "platform/tween/TweenShortcuts.h"

namespace ws {

void hand2::Start() { tween::Scale(transform(), 0.0f, 0.2f).SetDelay(4.0f); }

}  // namespace ws
