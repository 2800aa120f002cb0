/*
 * Draws the sprite unless `lids` is active and enabled; unset lids hide nothing.
 */
#include "scenes/characters/OpenEyesRenderer.h"

namespace ws::characters {

void OpenEyesRenderer::Draw(DrawList& list) {
    if (SpriteRenderer* l = lids.get(); l && l->isActiveAndEnabled()) return;
    SpriteRenderer::Draw(list);
}

}  // namespace ws::characters
