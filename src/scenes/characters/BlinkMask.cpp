/*
 * Each update gives the open eyes the opposite of the closed eyes' state, which is only read here.
 */
#include "scenes/characters/BlinkMask.h"

#include "platform/render/SpriteRenderer.h"

namespace ws::characters {

void BlinkMask::Update() {
    SpriteRenderer* open = openEyes.get();
    SpriteRenderer* closed = closedEyes.get();
    if (!open || !closed) return;
    const bool show = !closed->enabled();
    // Written only on a change.
    if (open->enabled() != show) open->SetEnabled(show);
}

}  // namespace ws::characters
