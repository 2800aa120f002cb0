#pragma once
#include "platform/core/Object.h"
#include "platform/render/SpriteRenderer.h"

namespace ws::characters {

// The open eyes, drawn only while the closed-eye picture laid over them is hidden, so the pupils
// never peek through the lids. Decided when drawing, so a blink that starts or ends in a timed
// sequence (after the frame's Update) never leaves a frame with both eyes or none.
class OpenEyesRenderer : public SpriteRenderer {
public:
    Ref<SpriteRenderer> lids;
    void Draw(DrawList& list) override;
};

}  // namespace ws::characters
