#include "game/screens/FinalObj.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/services/ScreenCapture.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Image.h"

namespace ws {

void FinalObj::PicTake() {
    if (Framepanel) Framepanel->SetActive(true);
}

void FinalObj::Frames_Click(int i) {
    if (Framepanel) Framepanel->SetActive(false);
    if (Frame && i >= 0 && i < static_cast<int>(FramesSp.size())) {
        Frame->sprite = FramesSp[static_cast<size_t>(i)];
        Frame->gameObject()->SetActive(true);
    }
    if (CamBtn) CamBtn->SetActive(false);
    StartCoroutine(AutoShot());
    if (CamPic) CamPic->Play();
}

void FinalObj::CrossClick() {
    if (PicPanel) PicPanel->SetActive(false);
}

// The photo is read at the end of this frame, so it shows the new frame and neither the
// picker nor the camera button. The capture file and the share sheet belong to the capture
// service; until it exists the preview is filled straight from the screen read.
Task FinalObj::AutoShot() {
    std::shared_ptr<Texture> shot = co_await ScreenCapture::Capture();
    if (shot && PicCapture) PicCapture->sprite = Sprite::Create(shot);
    if (PicPanel) {
        PicPanel->SetActive(true);
        if (PicPanel->transform()->childCount() > 0) {
            Transform* card = PicPanel->transform()->GetChild(0);
            card->SetLocalScale({0, 0, 1});
            tween::Scale(card, 1.0f, 0.3f);
        }
    }
    if (CamBtn) CamBtn->SetActive(true);
}

}  // namespace ws
