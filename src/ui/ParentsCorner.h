#pragma once
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "ui/ParentSettings.h"

namespace ws {

class GameObject;
class Image;
class RectTransform;
struct Sprite;

// The parents' corner of the menu: behind the grown-ups' check, a panel of calm mode, the two
// volumes, vibration and bigger buttons. Every change is stored at once and takes effect on the
// menu straight away; the other screens read it when they start.
class ParentsCorner : public Behaviour {
public:
    Ref<GameObject> Panel;
    Ref<Image> CalmImg, VibrationImg, BigImg;    // on or off pictures
    Ref<Image> SoundFill, MusicFill;             // filled to the volume
    Ref<RectTransform> SoundBar, MusicBar;       // the sliders' tracks
    std::shared_ptr<Sprite> OnSprite, OffSprite;

    void Start() override;

    void ParentsClick();  // the corner's button: the grown-ups' check first
    void Open();
    void Close_Click();
    void Calm_Click();
    void Vibration_Click();
    void BigTargets_Click();
    void Sound_Slide();  // the finger on the sound track, pressed or dragging
    void Music_Slide();

    const ParentSettings& settings() const { return s_; }

    // The back key's first stop on the menu: closes the open panel (true) as its cross would.
    static bool CloseShown();
    static constexpr float kMutedAlpha = 0.35f;  // the levels' fill while the menu's switch mutes

private:
    void Changed();
    void Refresh();
    static float SliderValue(RectTransform* bar);
    ParentSettings s_;
};

}  // namespace ws
