/*
 * Draws and times the toast card, and supplies the panel and canvas helpers that the share sheet
 * uses too. Enqueue adds a message and starts it at once if none is showing; from then on Update
 * ages it, fades it and begins the next when its time is up. The showing_ flag ties these
 * together: while it is set, new messages just wait in the queue.
 */
#include "platform/services/ToastOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ws {
namespace overlay {

std::shared_ptr<Sprite> RoundedPanel(int w, int h, int radius, Color fill, Color outline, int outlineWidth) {
    auto tex = std::make_shared<Texture>(w, h);
    std::vector<uint8_t>& px = tex->pixels();
    // The radius is held to half the shorter side, so the corner centres cannot cross and each
    // clamp below keeps its lower bound at or under its upper one, as std::clamp requires.
    const float r = static_cast<float>(std::min(radius, std::min(w, h) / 2));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Signed distance to the rounded rectangle's edge (negative inside).
            const float cx = std::clamp(x + 0.5f, r, w - r), cy = std::clamp(y + 0.5f, r, h - r);
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - r;
            // Coverage falls from 1 to 0 across one pixel around the edge, which smooths it. The
            // next line does the same for the border between outline and fill, moved inwards by
            // outlineWidth. On a straight left edge with a width of 6, the pixel at x = 5 has d =
            // -5.5 and inner 0, pure outline; at x = 6, d = -6.5 gives inner 1, pure fill.
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            const float inner = std::clamp(-d - static_cast<float>(outlineWidth) + 0.5f, 0.0f, 1.0f);
            const Color c = Color::Lerp(outline, fill, inner);
            uint8_t* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            p[0] = c.R8();
            p[1] = c.G8();
            p[2] = c.B8();
            p[3] = Color::ToByte(c.a * cover);
        }
    tex->Apply();
    tex->SetName("overlay:panel");
    auto s = Sprite::Create(tex);
    s->name = "overlay:panel";
    return s;
}

// Makes a root that survives scene loads, anchored and pivoted at the lower left corner and sized
// 1080 by 1920, the space in which both overlays lay out their children.
RectTransform* MakeOverlayCanvas(const char* name, int sortingOrder) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    GameObject::DontDestroyOnLoad(go);
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    auto* rt = go->GetTransform<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({1080, 1920});
    return rt;
}

RectTransform* Child(const char* name, RectTransform* parent, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = go->GetTransform<RectTransform>();
    rt->Place(pos, size);
    return rt;
}

}  // namespace overlay

namespace {
const Color kCardFill = Color::FromBytes(0x4A, 0x2C, 0x4F, 0xF0);  // deep plum
const Color kCardEdge = Color::FromBytes(0x30, 0x1C, 0x33, 0xF0);
}  // namespace

ToastOverlay* ToastOverlay::Create() {
    RectTransform* root = overlay::MakeOverlayCanvas(kObjectName, overlay::kToastOrder);
    auto* self = root->gameObject()->AddComponent<ToastOverlay>();
    RectTransform* cardRt = overlay::Child("Toast", root, kPosition, kSize);
    self->card = cardRt->gameObject()->AddComponent<Image>();
    self->card->sprite = overlay::RoundedPanel(static_cast<int>(kSize.x), static_cast<int>(kSize.y), 60, kCardFill,
                                               kCardEdge, 6);
    self->card->raycastTarget = false;
    RectTransform* textRt = overlay::Child("ToastText", cardRt, {0, 0}, {kSize.x - 100, kSize.y - 30});
    self->label = textRt->gameObject()->AddComponent<Text>();
    self->label->SetFontSize(kFontSize);
    self->label->color = Color::White();
    self->label->raycastTarget = false;
    cardRt->gameObject()->SetActive(false);
    return self;
}

const std::string& ToastOverlay::currentText() const {
    // The function returns a reference, so the empty result needs storage that outlives the call.
    static const std::string none;
    return showing_ && label ? label->text() : none;
}

void ToastOverlay::Enqueue(std::string text, float seconds) {
    queue_.push_back({std::move(text), seconds});
    if (!showing_) Begin();
}

// Needs a non-empty queue: Enqueue pushes before calling it, and Update checks first. The entry is
// moved out before pop_front destroys it.
void ToastOverlay::Begin() {
    Pending next = std::move(queue_.front());
    queue_.pop_front();
    label->SetText(std::move(next.text));
    duration_ = next.seconds;
    elapsed_ = 0;
    showing_ = true;
    // Set before the card is activated, so a new message does not appear for a moment with the
    // alpha left by the last one.
    SetAlpha(0);
    card->gameObject()->SetActive(true);
}

void ToastOverlay::SetAlpha(float a) {
    card->color.a = a;
    label->color.a = a;
}

// Real play time, so a paused game still lets its message go.
void ToastOverlay::Update() {
    if (!showing_) return;
    elapsed_ += Time::unscaledDeltaTime();
    if (elapsed_ >= duration_) {
        // Cleared before the next message begins, so with an empty queue the overlay is idle and
        // the next Enqueue starts at once. Begin sets the flag again.
        showing_ = false;
        card->gameObject()->SetActive(false);
        if (!queue_.empty()) Begin();
        return;
    }
    // The smallest of the three wins: the rise, full strength, or the fall. With a duration of 3.5
    // and a fade of 0.15 seconds, alpha is 0.5 at 0.075 seconds, 1 in the middle, and 0.5 again at
    // 3.425.
    SetAlpha(std::min({1.0f, elapsed_ / kFade, (duration_ - elapsed_) / kFade}));
}

}  // namespace ws
