/*
 * Connects the compiled program with the JavaScript of its page in both directions. Outgoing calls
 * run inline script that mounts and flushes the IndexedDB folder, starts a download or calls
 * optional hooks on Module. The exported ws_ functions go the other way: they pass pointer and
 * back events to the one attached Input, save the data, or answer questions about the scenes.
 * MountData returns before the stored data has arrived, so work that reads it has to wait for
 * ws_begin.
 */
#include "app/web/WebPage.h"

#include <emscripten.h>

#include <string>

#include "app/SceneDump.h"
#include "app/Script.h"
#include "app/TargetResolver.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace ws::web {
namespace {

// Not owned here. It is null until AttachInput is called, and events that come before that are
// dropped.
Input* g_input = nullptr;

}  // namespace

void MountData(const char* dir) {
    EM_ASM(
        {
            var dir = UTF8ToString($0);
            FS.mkdir(dir);
            FS.mount(IDBFS, {}, dir);
            FS.syncfs(true, function(err) {
                // A failed read is only logged: ws_begin is still called, and the game starts with
                // whatever the folder holds.
                if (err) console.error('salon: the saved data could not be read back: ' + err);
                Module['ccall']('ws_begin', 'number', [], []);
            });
        },
        dir);
}

// Runs one sync at a time. A call during a running sync only sets wsSyncAgain, and `done` then
// starts one more pass, so three calls during one sync lead to a single extra pass that covers all
// their writes.
void PersistData() {
    EM_ASM({
        if (Module['wsSyncing']) {
            Module['wsSyncAgain'] = true;
            return;
        }
        Module['wsSyncing'] = true;
        var done = function(err) {
            if (err) console.error('salon: the data could not be saved: ' + err);
            Module['wsSyncing'] = false;
            // Counts finished passes, failed ones included.
            Module['wsSynced'] = (Module['wsSynced'] || 0) + 1;
            if (Module['wsSyncAgain']) {
                Module['wsSyncAgain'] = false;
                // Set again because `done` has just cleared it; otherwise a call during this pass
                // would start a second sync beside it.
                Module['wsSyncing'] = true;
                FS.syncfs(false, done);
            }
        };
        FS.syncfs(false, done);
    });
}

// The blob is labelled image/png whatever the file holds. The offered name is the part after the
// last slash ("/data/a.png" gives "a.png"), or the whole path if it has none. The object URL is
// released after ten seconds, which leaves the browser time to start the download.
void OfferDownload(const std::string& path) {
    EM_ASM(
        {
            var path = UTF8ToString($0);
            var bytes = FS.readFile(path);
            var url = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
            var a = document.createElement('a');
            a.href = url;
            a.download = path.substring(path.lastIndexOf('/') + 1);
            document.body.appendChild(a);
            a.click();
            a.remove();
            setTimeout(function() { URL.revokeObjectURL(url); }, 10000);
        },
        path.c_str());
}

void Started() {
    EM_ASM({ if (Module['onGameStarted']) Module['onGameStarted'](); });
}

void Finished(int status, const std::string& message) {
    EM_ASM({ if (Module['onGameFinished']) Module['onGameFinished']($0, UTF8ToString($1)); }, status, message.c_str());
}

void AttachInput(Input* input) { g_input = input; }

}  // namespace ws::web

namespace {

// Canvas pixels (top-left origin) to viewport pixels (bottom-left origin).
ws::Vec2 ToViewport(float x, float y) {
    // With a viewport offset of (100, 10) and a height of 600, canvas point (150, 20) becomes (50,
    // 590).
    return {x - static_cast<float>(ws::Screen::viewportX()),
            static_cast<float>(ws::Screen::height()) - (y - static_cast<float>(ws::Screen::viewportY()))};
}

}  // namespace

// kind: 0 down, 1 move, 2 up; finger 0 is the mouse, touches are numbered from 1 by the page.
extern "C" EMSCRIPTEN_KEEPALIVE void ws_pointer(int kind, int finger, float x, float y) {
    using ws::web::g_input;
    if (!g_input) return;
    const ws::Vec2 p = ToViewport(x, y);
    if (kind == 0) g_input->InjectPointerDown(p, finger);
    else if (kind == 1) g_input->InjectPointerMove(p, finger);
    else g_input->InjectPointerUp(p, finger);
}

extern "C" EMSCRIPTEN_KEEPALIVE void ws_back() {
    if (ws::web::g_input) ws::web::g_input->InjectBackKey();
}

extern "C" EMSCRIPTEN_KEEPALIVE void ws_persist() { ws::web::PersistData(); }

// What the browser tests read of a played page: the active scene, a dump of the loaded scenes,
// and where on the canvas (pixels, top-left origin) a script target is, as a finger would find it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ws_scene() { return ws::SceneManager::ActiveSceneName().c_str(); }

extern "C" EMSCRIPTEN_KEEPALIVE const char* ws_dump() {
    // Static, so the returned pointer outlives the call; the next ws_dump overwrites the text, so
    // the caller has to copy it before then.
    static std::string dump;
    dump = ws::DumpScenes();
    return dump.c_str();
}

// Returns 1 with the position in xy[0] and xy[1], or 0 with xy untouched when the target does not
// parse or has no screen point. A null target is parsed as empty text. `xy` must have room for two
// floats.
extern "C" EMSCRIPTEN_KEEPALIVE int ws_locate(const char* target, float* xy) {
    ws::ScriptTarget t;
    std::string why;
    if (!ws::ParseTarget(target ? target : "", t, &why)) return 0;
    const auto p = ws::TargetResolver::ScreenPoint(t, &why);
    if (!p) return 0;
    xy[0] = p->x + static_cast<float>(ws::Screen::viewportX());
    // The reverse of ToViewport: with offset 10 and height 600, viewport y 590 gives 600 - 590 +
    // 10 = 20.
    xy[1] = static_cast<float>(ws::Screen::height()) - p->y + static_cast<float>(ws::Screen::viewportY());
    return 1;
}
