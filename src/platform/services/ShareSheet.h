#pragma once
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace ws {

class ShareSheetOverlay;

// What one share hands to the sheet: a text and the files that exist.
struct ShareContent {
    std::string text;
    std::vector<std::string> files;
};

// A request filled step by step and then opened; it can be reused. A file path that is empty or
// names no file is left out (logged), and opening the sheet empties the request, so each share
// carries only what was added for it.
class ShareRequest {
public:
    ShareRequest& SetText(std::string text);
    ShareRequest& AddFile(const std::string& path, const std::string& mime = {});
    void Share();
    const ShareContent& content() const { return content_; }

private:
    ShareContent content_;
};

// The platform's share sheet. The program (or a test) may put another implementation in place
// with SetCurrent.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;

    static ShareSheet* Current();
    // Null goes back to the desktop implementation. The caller keeps ownership.
    static void SetCurrent(ShareSheet* s);

    virtual void Open(const ShareContent& content) = 0;
};

// On the desktop: an in-game sheet over everything that shows the picture and the text and
// offers "Open the folder" (the file manager, started without a shell, only when `launch` is
// set: never in headless runs), "Copy to Pictures" (the gallery saver, in `album`) and "Close".
class DesktopShareSheet : public ShareSheet {
public:
    explicit DesktopShareSheet(std::string album = "Shared", bool launch = true)
        : album_(std::move(album)), launch_(launch) {}
    void Open(const ShareContent& content) override;

    void Configure(std::string album, bool launch) {
        album_ = std::move(album);
        launch_ = launch;
    }
    const std::string& album() const { return album_; }
    bool launches() const { return launch_; }
    ShareSheetOverlay* overlay() const { return overlay_.get(); }

private:
    std::string album_;
    bool launch_;
    Ref<ShareSheetOverlay> overlay_;
};

// Records what was shared.
class RecordingShareSheet : public ShareSheet {
public:
    std::vector<ShareContent> opened;
    void Open(const ShareContent& content) override { opened.push_back(content); }
};

}  // namespace ws
