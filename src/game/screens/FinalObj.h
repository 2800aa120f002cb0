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
class Sprite;

// The final photo screen. Takes the styled character out of "CharParent" into its swaying frame.
class FinalObj : public Behaviour {
public:
    static Ref<FinalObj> instance;  // registered when created

    RectTransform* CharObj = nullptr;  // the swaying area that holds the character
    GameObject* PhotoPanel = nullptr;
    GameObject* AchPanel = nullptr;
    GameObject* CamBtn = nullptr;
    GameObject* PicPanel = nullptr;    // its first child is the preview card that scales in
    Image* PicCapture = nullptr;
    AudioSource* CamPic = nullptr;     // the shutter
    GameObject* AdsObj = nullptr;      // interstitial caller, activated on leaving
    Ref<GameObject> charPaa;           // the character taken from "CharParent"
    std::vector<std::shared_ptr<Sprite>> FramesSp;
    GameObject* Framepanel = nullptr;  // the frame picker
    Image* Frame = nullptr;            // laid over the character

    void Awake() override;
    void Start() override;

    void GoClick();      // to "2.CharacterSelection"
    void ReplayClick();  // back into "3.WorkingScene" with the same character
    void AchClick();
    void PicTake();           // opens the frame picker
    void Frames_Click(int i);  // frame i, then the photo
    void CrossClick();        // closes the preview

    static constexpr float kCharScale = 42.768883f;

private:
    void Leave(const char* scene);
    Task AutoShot();
};

}  // namespace ws
