#pragma once
#include "platform/core/Behaviour.h"

namespace ws {

// Saves a capture of the screen to the device's gallery, after asking for the storage
// permission.
class TakeImg : public Behaviour {
public:
    bool takingScreenshot = false;  // from the start of a capture until the save was asked for

    void SaveClick();  // the capture 0.43 s later, once the button's press has settled
    void CaptureScreenshot();

    static constexpr float kDelay = 0.43f;
    static constexpr const char* kPermission = "android.permission.WRITE_EXTERNAL_STORAGE";
    static constexpr const char* kDeclined = "You have to Accept this Permission to save Photo On your Gallery.";
    static constexpr const char* kSaved = "Image Save To Gallery";
    static constexpr const char* kNotSaved = "Sorry,The Photo Could Not Be Saved To Your Gallery.";

private:
    Task TakeScreenshotAndSave();
};

}  // namespace ws
