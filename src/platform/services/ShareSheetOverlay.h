#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/services/ShareSheet.h"

namespace ws {

class Button;
class Image;
class Text;

// The desktop share sheet on screen: a dimmed screen that takes every touch, a card with the
// picture and the text, and three buttons ("ShareSheet.OpenFolder", "ShareSheet.CopyToPictures",
// "ShareSheet.Close"). Kept across scene loads, hidden between shares.
class ShareSheetOverlay : public Behaviour {
public:
    static ShareSheetOverlay* Create();

    void Show(const ShareContent& content, const std::string& album, bool launch);
    void OpenFolder();
    void CopyToPictures();
    void Close();
    void Update() override;  // reaps a finished file manager

    bool open() const;
    const ShareContent& content() const { return content_; }

    GameObject* sheet = nullptr;
    Image* picture = nullptr;
    Text* label = nullptr;
    Button* folderBtn = nullptr;
    Button* copyBtn = nullptr;

private:
    ShareContent content_;
    std::string album_;
    bool launch_ = false;
    int child_ = 0;  // pid of a started file manager not yet reaped
};

}  // namespace ws
