#pragma once
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace ws {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // origin bottom-left
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

// A UI element's rectangle, laid out in its parent's rectangle by anchors, pivot, anchored
// position and size delta, in canvas units (the 1080 x 1920 reference). Its localPosition is kept
// in step, so scale and rotation tweens on the transform work as for any object.
class RectTransform : public Transform {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    // Convenience: centre anchors, given size and position.
    void Place(Vec2 anchoredPos, Vec2 size, Vec2 anchor = {0.5f, 0.5f});
    void Stretch();  // fill the parent

    // Own rectangle in the parent's space (origin at the parent's pivot).
    Rect rect() const;
    // Corners in canvas units from the canvas's bottom-left, taking every parent's scale and rotation
    // into account: bottom-left, bottom-right, top-right, top-left.
    void GetCanvasCorners(Vec2 out[4]) const;
    // Point in canvas units (origin bottom-left) inside the rotated, scaled rectangle?
    bool ContainsCanvasPoint(Vec2 p) const;
    Vec2 CanvasCenter() const;

    Vec2 size() const;  // the laid-out width and height
    // Own rectangle around its pivot, in its own (unscaled) space.
    Rect localRect() const;
    // Own space to canvas units (through every parent up to the canvas root).
    Affine ToCanvas() const;

protected:
    void OnTransformChanged() override;

private:
    Vec2 ExpectedPosition() const;
    void Relayout();
    void SizeChanged();  // children's rectangles depend on ours
    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{0, 0}, sizeDelta_{100, 100};
    Vec2 laidOut_{0, 0};  // the localPosition layout last wrote; anything else was moved from outside
    bool relayouting_ = false;
};

}  // namespace ws
