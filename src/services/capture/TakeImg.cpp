/*
 * Saves a picture of the screen in steps that start with SaveClick. After the delay,
 * CaptureScreenshot asks for the storage permission and goes no further unless it is granted. The
 * coroutine then captures the screen, hands the picture to the gallery under the product's album,
 * and tells the player how it ended.
 */
#include "services/capture/TakeImg.h"

#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/services/GallerySaver.h"
#include "platform/services/Permission.h"
#include "platform/services/ScreenCapture.h"
#include "platform/services/Settings.h"
#include "platform/services/Toast.h"
#include "services/capture/CaptureNames.h"
#include "services/capture/GeneralScript.h"

namespace ws {

void TakeImg::SaveClick() { Invoke(&TakeImg::CaptureScreenshot, kDelay); }

void TakeImg::CaptureScreenshot() {
    if (Permission::Request(kPermission) != PermissionAnswer::Granted) {
        Toast::Show(kDeclined, ToastLength::Long);
        return;
    }
    Log::Info("We have permission to access external storage!");
    StartCoroutine(TakeScreenshotAndSave());
}

// The success toast is shown only for a picture that reached the gallery; a failed save says
// so instead of claiming it worked.
Task TakeImg::TakeScreenshotAndSave() {
    takingScreenshot = true;
    // Toasts are hidden before the capture and shown again straight after it, so none ends up in
    // the picture. The ShowAgain call stands before the check of shot, so they return even when
    // the capture gave nothing.
    Ref<GameObject> toasts = GeneralScript::HideToasts();
    std::shared_ptr<Texture> shot = co_await ScreenCapture::Capture();
    GeneralScript::ShowAgain(toasts);
    GallerySaveResult r;
    if (shot) {
        shot->Apply();
        const std::string& product = Settings::Current().productName();
        const LocalDateTime now = LocalDateTime::Now();
        r = GallerySaver::Save(*shot, capture::GalleryAlbum(product), capture::GalleryFileName(product, now));
    } else {
        r.error = "no screen to capture";
    }
    Log::Info(std::string("Permission result: ") + PermissionAnswerName(r.permission));
    takingScreenshot = false;
    Toast::Show(r.saved ? kSaved : kNotSaved, ToastLength::Long);
    co_await EndOfFrame();
}

}  // namespace ws
