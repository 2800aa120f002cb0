#pragma once
#include <memory>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace ws {

class Image : public Graphic {
public:
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    enum class Type { Simple, Filled };
    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;          // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
    float fillAmount = 1.0f;     // 0..1, used when type is Filled
    bool preserveAspect = false;

    void SetNativeSize();        // size delta = the sprite's pixel size
    void DrawUi(DrawList& list, const Canvas& canvas, int order) override;
};

}  // namespace ws
