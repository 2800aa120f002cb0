#include "game/screens/FinalObj.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Image.h"
#include "services/capture/GeneralScript.h"

namespace ws {

void FinalObj::PicTake() {
    if (Framepanel) Framepanel->SetActive(true);
}

// The photo is read at the end of this frame, so it shows the new frame and neither the picker
// nor the buttons.
void FinalObj::Frames_Click(int i) {
    if (Framepanel) Framepanel->SetActive(false);
    if (Frame && i >= 0 && i < static_cast<int>(FramesSp.size())) {
        Frame->sprite = FramesSp[static_cast<size_t>(i)];
        Frame->gameObject()->SetActive(true);
    }
    if (CamBtn) CamBtn->SetActive(false);
    if (GeneralScript* g = GeneralScript::_instance.get())
        g->TakeAutoScreenShot(PhotoHide);
    else
        Log::Error("Photo: no screenshot service in this scene");
    if (CamPic) CamPic->Play();
}

// The card starts small again, so the next photo pops in as the first did.
void FinalObj::CrossClick() {
    if (!PicPanel) return;
    PicPanel->SetActive(false);
    if (PicPanel->transform()->childCount() > 0) PicPanel->transform()->GetChild(0)->SetLocalScale({0, 0, 1});
}

void FinalObj::ShowPreview() {
    if (PicPanel) {
        PicPanel->SetActive(true);
        if (PicPanel->transform()->childCount() > 0)
            tween::Scale(PicPanel->transform()->GetChild(0), Vec3{0.9f, 0.9f, 0}, 0.4f).SetEase(Ease::InBounce);
    }
    if (CamBtn) CamBtn->SetActive(true);
}

}  // namespace ws
