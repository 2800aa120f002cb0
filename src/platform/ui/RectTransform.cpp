/*
 * Lays UI rectangles out inside their parents and answers hit tests on them. The setters store the
 * layout values, Relayout turns them into a localPosition, and SizeChanged passes the effect down
 * to child rectangles. Moves made directly on the transform travel the other way:
 * OnTransformChanged folds them into the anchored position. Both directions rest on laidOut_,
 * which must match the last position accounted for.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace ws {
namespace {

const RectTransform* ParentRect(const Transform* t) { return dynamic_cast<const RectTransform*>(t->parent()); }

}  // namespace

void RectTransform::SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Relayout();
    SizeChanged();
}

void RectTransform::SetPivot(Vec2 v) {
    pivot_ = v;
    Relayout();
    SizeChanged();  // children hang off our pivot
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
    // No SizeChanged here: children are placed by this pivot and size, and neither changed.
    Relayout();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    sizeDelta_ = v;
    Relayout();
    SizeChanged();
}

void RectTransform::Place(Vec2 anchoredPos, Vec2 size, Vec2 anchor) {
    anchorMin_ = anchorMax_ = anchor;
    anchoredPosition_ = anchoredPos;
    sizeDelta_ = size;
    Relayout();
    SizeChanged();
}

void RectTransform::Stretch() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    anchoredPosition_ = {0, 0};
    sizeDelta_ = {0, 0};
    Relayout();
    SizeChanged();
}

// Anchors 0 to 1 in a 1080-wide parent with a size delta of -40 give 1040. The result is worked
// out on demand up the chain of parents, so it is never stale.
Vec2 RectTransform::size() const {
    Vec2 parentSize = ParentRect(this) ? ParentRect(this)->size() : Vec2{};
    return {(anchorMax_.x - anchorMin_.x) * parentSize.x + sizeDelta_.x,
            (anchorMax_.y - anchorMin_.y) * parentSize.y + sizeDelta_.y};
}

Rect RectTransform::localRect() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Rect RectTransform::rect() const {
    Rect r = localRect();
    Vec3 p = localPosition();
    return {r.x + p.x, r.y + p.y, r.width, r.height};
}

Vec2 RectTransform::ExpectedPosition() const {
    const RectTransform* parent = ParentRect(this);
    if (!parent) return anchoredPosition_;
    Rect pr = parent->localRect();
    Vec2 aMin{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
    Vec2 aMax{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
    // The pivot picks the point between the anchors. In a 400-wide parent with a central pivot,
    // both anchors at x = 1 give 200, and an anchored x of -50 lands at 150.
    Vec2 ref{Lerp(aMin.x, aMax.x, pivot_.x), Lerp(aMin.y, aMax.y, pivot_.y)};
    return ref + anchoredPosition_;
}

void RectTransform::Relayout() {
    Vec2 want = ExpectedPosition();
    laidOut_ = want;
    Vec3 p = localPosition();
    if (p.x == want.x && p.y == want.y) return;
    // Keeps this write from re-entering layout through OnTransformChanged.
    relayouting_ = true;
    SetLocalPosition({want.x, want.y, p.z});
    relayouting_ = false;
}

void RectTransform::SizeChanged() {
    // A plain Transform child ends the walk on its branch.
    for (Transform* c : children())
        if (auto* rc = dynamic_cast<RectTransform*>(c)) {
            rc->Relayout();
            rc->SizeChanged();
        }
}

void RectTransform::OnTransformChanged() {
    if (relayouting_) return;
    Vec3 p = localPosition();
    // Laid out at x = 150 with an anchored x of -50, then moved to 170: the anchored x becomes
    // -30. Updating laidOut_ as well keeps the next call from adding the same 20 again.
    if (p.x != laidOut_.x || p.y != laidOut_.y) {
        // Moved as a plain transform (a position tween, a reparent that kept the world pose):
        // the anchored position follows, so the next layout keeps it there.
        anchoredPosition_ += Vec2{p.x - laidOut_.x, p.y - laidOut_.y};
        laidOut_ = {p.x, p.y};
        return;
    }
    // A new parent may have a different rectangle.
    Relayout();
}

Affine RectTransform::ToCanvas() const {
    const Affine& world = localToWorld();
    const Transform* root = nullptr;
    // The loop runs to the top without a break, so the outermost canvas wins when canvases are
    // nested.
    for (const Transform* t = this; t; t = t->parent())
        if (t->gameObject() && t->gameObject()->GetCanvas()) root = t;
    if (!root || root == this) return root == this ? Affine{} : world;
    return root->localToWorld().Inverse() * world;
}

void RectTransform::GetCanvasCorners(Vec2 out[4]) const {
    Affine m = ToCanvas();
    Rect r = localRect();
    const Vec2 local[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    for (int i = 0; i < 4; ++i) out[i] = m.Apply(Vec3{local[i]}).xy();
}

bool RectTransform::ContainsCanvasPoint(Vec2 p) const {
    Affine m = ToCanvas();
    // Something scaled to nothing (a closed pop-up) covers nothing.
    const float det = m.m[0] * m.m[4] - m.m[1] * m.m[3];
    if (std::fabs(det) < 1e-12f) return false;
    // The rectangle lies in its local z = 0 plane: only the in-plane part is inverted, so a
    // panel flattened in z (a pop-in ends at scale (1.1, 1.1, 0)) is still hit where it shows.
    const float dx = p.x - m.t.x, dy = p.y - m.t.y;
    // Inverse of the 2 x 2 part: at scale 2 and offset 100, p.x = 140 gives dx = 40 and det = 4,
    // so local x is 2 * 40 / 4 = 20.
    const Vec2 local{(m.m[4] * dx - m.m[1] * dy) / det, (m.m[0] * dy - m.m[3] * dx) / det};
    Rect r = localRect();
    // Contains counts the edges as inside, so a rectangle of zero width would still match points
    // on its line.
    if (r.width <= 0 || r.height <= 0) return false;
    return r.Contains(local);
}

Vec2 RectTransform::CanvasCenter() const {
    Rect r = localRect();
    return ToCanvas().Apply(Vec3{r.center()}).xy();
}

}  // namespace ws
