#pragma once
#include <string>

namespace ws {
class Input;
}

// What the program asks of its page (web/index.html and web/page.js): storage, downloads and
// the state the page and its tests read.
namespace ws::web {

// Mounts the data folder over IndexedDB and reads it back; the page then calls ws_begin.
void MountData(const char* dir);
// Writes the data folder back to IndexedDB (after a commit, and when the tab is hidden).
void PersistData();
// Offers a file of the page's storage as a download.
void OfferDownload(const std::string& path);
// The menu loop runs: the page hides its loading bar.
void Started();
// A script run ended with this driver status (0 passed).
void Finished(int status, const std::string& message);
// The page's pointer, touch and back-key events go to this input.
void AttachInput(Input* input);

}  // namespace ws::web
