#pragma once
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "services/capture/CaptureNames.h"

namespace ws {

class GameObject;
class ShareRequest;
struct Sprite;
class Texture;

// The screenshot service: captures the whole screen into a PNG in "Larkfield" of the data
// folder, then either hands it to the share sheet (the share path) or shows it on the final
// screen's preview (the photo path). It also owns the exception report and the log hook.
class GeneralScript : public Behaviour {
public:
    static Ref<GeneralScript> _instance;  // the first live service keeps the slot

    std::unique_ptr<ShareRequest> nativeShare;  // made at start, reused for every share
    std::shared_ptr<Texture> textureToSave;     // the last capture
    LocalDateTime currentDateTime;
    std::string fileNameByDate;
    std::string imageFinalPath;  // empty until a capture was written
    bool isExceptionHandlingSetup = false;

    GeneralScript();
    ~GeneralScript() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Both objects are optional: the first is hidden during the capture, the second shown.
    void TakeScreenShot(GameObject* objectToTempHide = nullptr, GameObject* objectToShowOnScreenShot = nullptr);
    void TakeAutoScreenShot(GameObject* objectToTempHide = nullptr, GameObject* objectToShowOnScreenShot = nullptr);
    // The share sheet again for the last written file, without a new capture.
    void ShareAutoImage();

    // What every guarded service operation reports a caught failure to. Nothing is sent.
    static void SendExceptionEmail(const std::string& exception, const std::string& function);
    static void SendEmail(const std::string& exception);
    void SetupExceptionHandling();

    // folder + "/" + name + ".png" under the data folder.
    static std::string CapturePath(const std::string& directoryName, const std::string& pictureName);
    // A toast on screen is no part of a picture: hidden for the frames a capture is read, then
    // shown again (the returned object, when there was one).
    static Ref<GameObject> HideToasts();
    static void ShowAgain(const Ref<GameObject>& toasts);
    // A sprite of the whole picture in the file, pivot at its centre; null when there is none.
    static std::shared_ptr<Sprite> LoadSprite(const std::string& path);

private:
    Task ScreenShot(Ref<GameObject> hide, Ref<GameObject> show);
    Task ScreenAutoShot(Ref<GameObject> hide, Ref<GameObject> show);
    Task Capture(Ref<GameObject> hide, Ref<GameObject> show);
    bool Save(const Texture& texture, const std::string& directoryName, const std::string& pictureName);
    void SaveImageForSharing(const Texture& texture, const std::string& directoryName, const std::string& pictureName);
    void SaveAutoImageForSharing(const Texture& texture, const std::string& directoryName,
                                 const std::string& pictureName);
    void ShareImage();
    void StampNow();
    void HandleException(const std::string& condition, const std::string& stackTrace, LogType type);

    int hookId_ = -1;
};

}  // namespace ws
