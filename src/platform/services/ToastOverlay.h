#pragma once
#include <deque>
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace ws {

class GameObject;
class Image;
class RectTransform;
struct Sprite;
class Text;

namespace overlay {

// Canvas orders of the platform's own overlays: above every game canvas.
inline constexpr int kShareSheetOrder = 30000;
inline constexpr int kToastOrder = 30100;

// A rounded card drawn in code (no art needed), `w` x `h` pixels, one canvas unit a pixel.
std::shared_ptr<Sprite> RoundedPanel(int w, int h, int radius, Color fill, Color outline, int outlineWidth);
// A full-reference canvas root kept across scene loads.
RectTransform* MakeOverlayCanvas(const char* name, int sortingOrder);
RectTransform* Child(const char* name, RectTransform* parent, Vec2 pos, Vec2 size);

}  // namespace overlay

// The desktop toast's card: shows queued messages one after another, each for its seconds of
// real play time, fading in and out; it catches no touches.
class ToastOverlay : public Behaviour {
public:
    static ToastOverlay* Create();
    static constexpr const char* kObjectName = "ToastOverlay";

    void Enqueue(std::string text, float seconds);
    void Update() override;

    bool showing() const { return showing_; }
    const std::string& currentText() const;
    size_t queued() const { return queue_.size(); }

    static constexpr float kFade = 0.15f;
    static constexpr Vec2 kSize{960, 190};
    static constexpr Vec2 kPosition{0, -430};  // well above the bottom row of buttons
    static constexpr int kFontSize = 52;

    Image* card = nullptr;
    Text* label = nullptr;

private:
    void Begin();
    void SetAlpha(float a);

    struct Pending {
        std::string text;
        float seconds;
    };
    std::deque<Pending> queue_;
    bool showing_ = false;
    float elapsed_ = 0, duration_ = 0;
};

}  // namespace ws
