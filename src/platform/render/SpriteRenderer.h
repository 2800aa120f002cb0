/*
 * Shows a sprite at its transform; the fields are read at each Draw, so a change needs no further
 * call.
 */
#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Drawable.h"
#include "platform/render/Sprite.h"

namespace ws {

class SpriteRenderer : public Component, public Drawable {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false, flipY = false;
    int sortingOrder = 0;
    // Points into this object, so it must not be used after it.
    const int* DrawnSortingOrder() const override { return &sortingOrder; }

    void OnEnable() override;
    void OnDisable() override;
    void Draw(DrawList& list) override;
};

}  // namespace ws
