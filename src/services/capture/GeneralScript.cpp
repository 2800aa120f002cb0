/*
 * Takes a screenshot, saves it as a PNG and passes it on. TakeScreenShot and TakeAutoScreenShot
 * stamp the file name and start a coroutine; both coroutines wait for Capture, which leaves the
 * picture in textureToSave. Save then writes the file and records imageFinalPath, which the share
 * sheet and the preview read, so saving has to come before either. The log hook is separate from
 * this path and lasts from Start to OnDestroy.
 */
#include "services/capture/GeneralScript.h"

#include "game/screens/FinalObj.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/services/ScreenCapture.h"
#include "platform/services/Settings.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/ToastOverlay.h"
#include "platform/storage/DataFolder.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Image.h"

namespace ws {

Ref<GeneralScript> GeneralScript::_instance;

GeneralScript::GeneralScript() = default;
GeneralScript::~GeneralScript() = default;

void GeneralScript::Awake() {
    if (!_instance) _instance = this;
}

void GeneralScript::Start() {
    nativeShare = std::make_unique<ShareRequest>();
    isExceptionHandlingSetup = false;
    SetupExceptionHandling();
}

// The hook must not outlive the service it calls into.
void GeneralScript::OnDestroy() {
    if (hookId_ >= 0) Log::RemoveHook(hookId_);
    // -1 means no hook is held, so a repeated call removes nothing.
    hookId_ = -1;
}

void GeneralScript::SetupExceptionHandling() {
    if (isExceptionHandlingSetup) return;
    isExceptionHandlingSetup = true;
    // Start clears the flag, so a second Start gets here with a hook still in place; removing it
    // keeps one hook per service.
    if (hookId_ >= 0) Log::RemoveHook(hookId_);
    hookId_ = Log::AddHook([this](const std::string& text, const std::string& stack, LogType type) {
        HandleException(text, stack, type);
    });
}

void GeneralScript::HandleException(const std::string&, const std::string&, LogType) {}
void GeneralScript::SendExceptionEmail(const std::string&, const std::string&) {}
void GeneralScript::SendEmail(const std::string&) {}

void GeneralScript::StampNow() {
    // The time is taken at the request, before the coroutine waits for its frames.
    currentDateTime = LocalDateTime::Now();
    fileNameByDate = capture::DatePart(currentDateTime);
}

void GeneralScript::TakeScreenShot(GameObject* objectToTempHide, GameObject* objectToShowOnScreenShot) {
    StampNow();
    StartCoroutine(ScreenShot(objectToTempHide, objectToShowOnScreenShot));
}

void GeneralScript::TakeAutoScreenShot(GameObject* objectToTempHide, GameObject* objectToShowOnScreenShot) {
    StampNow();
    StartCoroutine(ScreenAutoShot(objectToTempHide, objectToShowOnScreenShot));
    Log::Info("AutoShot");
}

// The screen is read after this frame is drawn, with the temporary objects already switched,
// and saved a frame later.
Task GeneralScript::Capture(Ref<GameObject> hide, Ref<GameObject> show) {
    // The objects may be destroyed while the coroutine waits, so each Ref is resolved again after
    // the waits instead of keeping a raw pointer.
    if (GameObject* h = hide.get()) h->SetActive(false);
    if (GameObject* s = show.get()) s->SetActive(true);
    Ref<GameObject> toasts = HideToasts();
    textureToSave = co_await ScreenCapture::Capture();
    // Toasts come back as soon as the screen has been read; the caller's two objects wait one more
    // frame.
    ShowAgain(toasts);
    co_await EndOfFrame();
    // Without a texture the objects are still switched back, and the callers then save nothing.
    if (textureToSave) textureToSave->Apply();
    if (GameObject* h = hide.get()) h->SetActive(true);
    if (GameObject* s = show.get()) s->SetActive(false);
}

Ref<GameObject> GeneralScript::HideToasts() {
    GameObject* t = GameObject::Find(ToastOverlay::kObjectName);
    if (t) t->SetActive(false);
    return t;
}

void GeneralScript::ShowAgain(const Ref<GameObject>& toasts) {
    if (GameObject* t = toasts.get()) t->SetActive(true);
}

Task GeneralScript::ScreenShot(Ref<GameObject> hide, Ref<GameObject> show) {
    co_await Capture(hide, show);
    // The picture being saved is held here: a second capture may replace textureToSave meanwhile.
    if (std::shared_ptr<Texture> tex = textureToSave)
        SaveImageForSharing(*tex, capture::kFolder, capture::kPrefix + fileNameByDate);
}

Task GeneralScript::ScreenAutoShot(Ref<GameObject> hide, Ref<GameObject> show) {
    co_await Capture(hide, show);
    if (std::shared_ptr<Texture> tex = textureToSave) {
        SaveAutoImageForSharing(*tex, capture::kFolder, capture::kPrefix + fileNameByDate);
        Log::Info("CaputerShot");
    }
}

std::string GeneralScript::CapturePath(const std::string& directoryName, const std::string& pictureName) {
    // With the folder and prefix used here, a capture ends in
    // "/Larkfield/TempImages202437_952.png" under the data root.
    return DataFolder::Root() + "/" + directoryName + "/" + pictureName + ".png";
}

// A folder or file that cannot be written loses nothing: the error is logged and there is no
// file to pass on (the photo path still shows the picture from memory).
bool GeneralScript::Save(const Texture& texture, const std::string& directoryName, const std::string& pictureName) {
    const std::string folder = DataFolder::Root() + "/" + directoryName;
    const std::string path = CapturePath(directoryName, pictureName);
    // Cleared first, so after a failure the path is empty and does not name the previous picture.
    imageFinalPath.clear();
    if (!Files::DirExists(folder) && !Files::CreateDirs(folder)) {
        Log::Error("Capture: cannot make the folder " + folder);
        return false;
    }
    // Two captures in the same second share a name, and the later one replaces the file.
    if (Files::Exists(path)) Files::Delete(path);
    std::string error;
    if (!Files::Write(path, texture.EncodeToPNG(), &error)) {
        Log::Error("Capture: " + error);
        return false;
    }
    // Set only once the write has succeeded, so a path that is not empty names a file that was
    // written.
    imageFinalPath = path;
    return true;
}

void GeneralScript::SaveImageForSharing(const Texture& texture, const std::string& directoryName,
                                        const std::string& pictureName) {
    // Must run first, because ShareImage attaches whatever imageFinalPath holds.
    Save(texture, directoryName, pictureName);
    ShareImage();
}

void GeneralScript::SaveAutoImageForSharing(const Texture& texture, const std::string& directoryName,
                                            const std::string& pictureName) {
    const bool saved = Save(texture, directoryName, pictureName);
    FinalObj* final = FinalObj::instance.get();
    // With no final screen just the preview is dropped; the save has already been tried.
    if (!final) return;
    if (final->PicCapture) {
        final->PicCapture->sprite = saved ? LoadSprite(imageFinalPath) : nullptr;
        // Nothing waits between the caller's copy and this line, so textureToSave is still the
        // picture that was to be saved. It is used because the sprite needs shared ownership,
        // which the `texture` reference cannot give.
        if (!saved && textureToSave) final->PicCapture->sprite = Sprite::Create(textureToSave);
    }
    final->ShowPreview();
}

void GeneralScript::ShareImage() {
    // ShareAutoImage is public and may be called before Start has made the request object.
    if (!nativeShare) nativeShare = std::make_unique<ShareRequest>();
    nativeShare->SetText(Settings::Current().textToShare());
    nativeShare->AddFile(imageFinalPath);
    nativeShare->Share();
}

void GeneralScript::ShareAutoImage() { ShareImage(); }

std::shared_ptr<Sprite> GeneralScript::LoadSprite(const std::string& path) {
    // An empty path, a missing or unreadable file and bytes that do not decode all give null, so
    // callers must be ready for no sprite.
    if (path.empty() || !Files::Exists(path)) return nullptr;
    std::optional<std::string> bytes = Files::Read(path);
    if (!bytes) return nullptr;
    auto tex = std::make_shared<Texture>(1, 1);
    if (!tex->LoadImage(*bytes)) return nullptr;
    tex->SetName(path);
    return Sprite::Create(tex, {0.5f, 0.5f});
}

}  // namespace ws
