#include "ui/ParentsCorner.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/ParentalGate.h"

namespace ws {

void ParentsCorner::Start() {
    if (GameObject* p = Panel.get()) p->SetActive(false);
}

bool ParentsCorner::CloseShown() {
    std::vector<ParentsCorner*> corners;
    GameObject::FindObjectsOfType(corners);
    for (ParentsCorner* c : corners)
        if (GameObject* p = c->Panel.get(); p && p->activeInHierarchy()) {
            c->Close_Click();
            return true;
        }
    return false;
}

void ParentsCorner::ParentsClick() {
    Ref<ParentsCorner> self(this);
    ParentalGate::Ask([self] {
        if (ParentsCorner* c = self.get()) c->Open();
    });
}

void ParentsCorner::Open() {
    s_ = ParentSettings::Load();
    Refresh();
    if (GameObject* p = Panel.get()) p->SetActive(true);
}

void ParentsCorner::Close_Click() {
    if (GameObject* p = Panel.get()) p->SetActive(false);
}

void ParentsCorner::Calm_Click() {
    s_.calm = !s_.calm;
    Changed();
}

void ParentsCorner::Vibration_Click() {
    s_.vibration = !s_.vibration;
    Changed();
}

void ParentsCorner::BigTargets_Click() {
    s_.bigTargets = !s_.bigTargets;
    Changed();
}

void ParentsCorner::Sound_Slide() {
    s_.sound = SliderValue(SoundBar.get());
    Changed();
}

void ParentsCorner::Music_Slide() {
    s_.music = SliderValue(MusicBar.get());
    Changed();
}

void ParentsCorner::Changed() {
    s_.Store();
    s_.Apply();
    Refresh();
}

void ParentsCorner::Refresh() {
    auto show = [this](Image* img, bool on) {
        if (img) img->sprite = on ? OnSprite : OffSprite;
    };
    show(CalmImg.get(), s_.calm);
    show(VibrationImg.get(), s_.vibration);
    show(BigImg.get(), s_.bigTargets);
    // The menu's sound switch is above both levels: while it mutes everything the tracks show
    // their levels faded, kept for when it is switched on again.
    const bool muted = AudioListener::volume() == 0;
    for (auto [fill, level] : {std::pair{SoundFill.get(), s_.sound}, std::pair{MusicFill.get(), s_.music}}) {
        if (!fill) continue;
        fill->fillAmount = level;
        fill->color.a = muted ? kMutedAlpha : 1;
    }
}

// Where along the track the finger is, 0 at its left end to 1 at its right, in steps of a tenth
// so a small wobble of the finger does not change the stored value.
float ParentsCorner::SliderValue(RectTransform* bar) {
    if (!bar) return 1;
    Canvas* canvas = bar->transform()->root()->gameObject()->GetComponent<Canvas>();
    if (!canvas) return 1;
    const Vec2 p = canvas->ScreenToCanvas(Input::pointerPosition());
    Vec2 c[4];
    bar->GetCanvasCorners(c);
    const float left = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    const float right = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    if (right - left < 1) return 1;
    const float v = std::clamp((p.x - left) / (right - left), 0.0f, 1.0f);
    return static_cast<float>(static_cast<int>(v * 10 + 0.5f)) / 10;
}

}  // namespace ws
