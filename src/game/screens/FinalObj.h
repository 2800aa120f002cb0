#pragma once
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace ws {

class AudioSource;
class GameObject;
class Image;
class RectTransform;
struct Sprite;

// The final photo screen. Takes the styled character out of "CharParent" into its swaying
// frame; frames, photos, shares, and leaves for the selection or another salon visit.
class FinalObj : public Behaviour {
public:
    static Ref<FinalObj> instance;  // registered when created; the capture service fills its preview

    RectTransform* CharObj = nullptr;  // the swaying area that holds the character
    GameObject* PhotoPanel = nullptr;
    GameObject* FinalPanel = nullptr;  // the congratulation panel
    GameObject* AchPanel = nullptr;
    GameObject* CamBtn = nullptr;
    GameObject* PicPanel = nullptr;  // its first child is the preview card that scales in
    Image* PicCapture = nullptr;
    AudioSource* CamPic = nullptr;  // the shutter
    Ref<GameObject> charPaa;        // the character taken from "CharParent"
    GameObject* AdsObj = nullptr;   // interstitial placement, activated on leaving
    std::vector<std::shared_ptr<Sprite>> FramesSp;
    GameObject* Framepanel = nullptr;  // the frame picker
    Image* Frame = nullptr;            // laid over the character
    GameObject* PhotoHide = nullptr;   // the buttons, left out of every picture this screen takes

    void Awake() override;
    void Start() override;

    void PicTake();            // opens the frame picker
    void Frames_Click(int i);  // frame i, then the photo
    void CrossClick();         // closes the preview
    void ShareAutoImage();     // a fresh capture through the share sheet; counts "Share Photos"
    void CongClick();          // the congratulation panel
    void GoClick();            // to "2.CharacterSelection"
    void ReplayClick();        // back into "3.WorkingScene" with the same character
    void AchClick();
    void RateUSClick();  // the store page, behind the grown-ups' check

    // The photo is in PicCapture: open the preview, scale its card in, give the camera back.
    void ShowPreview();

    static constexpr float kCharScale = 42.768883f;
    static constexpr float kSwayX = 34;
    static constexpr float kSwaySpeed = 15;

private:
    void Leave(const char* scene);
};

}  // namespace ws
