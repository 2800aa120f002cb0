/*
 * Gathers a text and file paths in a request and hands them to the current share sheet: the one
 * given to SetCurrent, or else a built-in desktop one. The desktop sheet logs the share, then
 * passes it to an on-screen overlay that is made on first need and used again.
 */
#include "platform/services/ShareSheet.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/ShareSheetOverlay.h"
#include "platform/storage/DataFolder.h"

namespace ws {
namespace {

ShareSheet* g_current = nullptr;

ShareSheet& Fallback() {
    static DesktopShareSheet desktop;
    return desktop;
}

}  // namespace

ShareRequest& ShareRequest::SetText(std::string text) {
    content_.text = std::move(text);
    return *this;
}

ShareRequest& ShareRequest::AddFile(const std::string& path, const std::string& /*mime*/) {
    if (path.empty() || !Files::Exists(path)) {
        Log::Warning("Share: no file at \"" + path + "\", nothing attached");
        return *this;
    }
    content_.files.push_back(path);
    return *this;
}

void ShareRequest::Share() {
    // A moved-from string holds an unspecified value, so the request is reset explicitly. Doing so
    // before Open also keeps anything added to it during that call.
    ShareContent c = std::move(content_);
    content_ = {};
    ShareSheet::Current()->Open(c);
}

ShareSheet* ShareSheet::Current() { return g_current ? g_current : &Fallback(); }
void ShareSheet::SetCurrent(ShareSheet* s) { g_current = s; }

void DesktopShareSheet::Open(const ShareContent& content) {
    std::string files;
    for (const std::string& f : content.files) files += (files.empty() ? "" : ", ") + f;
    Log::Info("Share: \"" + content.text + "\" with " + (files.empty() ? std::string("no file") : files));
    if (!Engine::HasCurrent()) return;
    if (!overlay_) overlay_ = ShareSheetOverlay::Create();
    if (ShareSheetOverlay* o = overlay_.get()) o->Show(content, album_, launch_);
}

}  // namespace ws
