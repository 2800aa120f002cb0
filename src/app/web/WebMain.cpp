// The game in a browser page: the same set-up as the desktop program, with the page's frame
// callback driving the engine, the data folder kept in IndexedDB, and a script run (by the page's
// "script" parameter) played at once on the virtual clock with its shots and dumps kept for the
// page to read.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/NetworkServices.h"
#include "app/RuntimeSystems.h"
#include "app/Script.h"
#include "app/ScriptDriver.h"
#include "app/web/WebPage.h"
#include "platform/audio/Audio.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/TexturePreparer.h"
#include "platform/services/GallerySaver.h"
#include "platform/services/Http.h"
#include "platform/services/Settings.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/Toast.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/web/StoreCommits.h"
#include "scenes/SceneRegistry.h"

namespace ws {
namespace {

constexpr const char* kData = "/data";
constexpr const char* kAssets = "/assets";

// A saved picture stays in the page's storage and is offered as a download, where the desktop
// would put it in the user's pictures.
class WebGallerySaver : public GallerySaver {
public:
    explicit WebGallerySaver(std::string root, bool offer) : inner_(std::move(root)), offer_(offer) {}
    GallerySaveResult SaveImage(const Texture& image, const std::string& album, const std::string& fileName) override {
        GallerySaveResult r = inner_.SaveImage(image, album, fileName);
        if (r.saved && offer_) web::OfferDownload(r.path);
        return r;
    }

private:
    DesktopGallerySaver inner_;
    bool offer_;
};

struct Session {
    Options opt;
    Script script;
    Settings settings;
    std::unique_ptr<WebGallerySaver> gallery;
    std::unique_ptr<DesktopShareSheet> shareSheet;
    DesktopToast toast;
    std::unique_ptr<CurlHttp> http;
    Preferences prefs;
    std::unique_ptr<NetworkServices> network;
    std::unique_ptr<Engine> engine;
    RuntimeSystems systems;
};

Session* g_session = nullptr;

int Fail(const std::string& why) {
    std::fprintf(stderr, "salon: %s\n", why.c_str());
    web::Finished(1, why);
    return 1;
}

// One frame of a played (not scripted) page; the store's commits go to IndexedDB.
void Frame() {
    const uint64_t commits = web::StoreCommits();
    g_session->engine->Step();
    if (web::StoreCommits() != commits) web::PersistData();
}

int Begin() {
    Session& s = *g_session;
    const Options& opt = s.opt;
    std::string error;
    if (!DataFolder::Prepare(kData, &error)) return Fail(error);
    DataFolder::SetRoot(kData);
    // The log stays in memory (and the console): the page's storage is for what must last.
    Log::SetFile("/tmp/salon.log");
    Assets::SetRoot(kAssets);
    if (!Files::Exists(Assets::Path("fonts/Rounded.ttf"))) return Fail("the page's assets did not arrive");
    if (!s.settings.Load(Assets::Path("settings.json"), kAssets, &error)) return Fail(error);
    Settings::SetCurrent(&s.settings);

    const bool scripted = !opt.script.empty();
    s.gallery = std::make_unique<WebGallerySaver>(std::string(kData) + "/Pictures", !scripted);
    s.shareSheet = std::make_unique<DesktopShareSheet>(s.settings.productName(), false);
    GallerySaver::SetCurrent(s.gallery.get());
    ShareSheet::SetCurrent(s.shareSheet.get());
    Toast::SetCurrent(&s.toast);
    s.http = std::make_unique<CurlHttp>(CurlHttp::Options{static_cast<size_t>(s.settings.downloadMaxBytes()),
                                                          s.settings.downloadTimeoutSeconds(),
                                                          std::min(10, s.settings.downloadTimeoutSeconds()), opt.headless});
    Http::SetCurrent(s.http.get());
    if (!s.prefs.Open(DataFolder::PathOf("preferences.json"), &error)) return Fail(error);
    Preferences::SetCurrent(&s.prefs);
    Audio::Init(opt.headless);
    s.network = std::make_unique<NetworkServices>(s.settings, DataFolder::PathOf("analytics.jsonl"), opt.headless);

    EngineConfig config;
    config.virtualClock = opt.headless;
    config.seed = opt.seed;
    if (opt.headless) config.epochStart = opt.date;
    s.engine = std::make_unique<Engine>(config);
    Engine& engine = *s.engine;
    engine.SetPreferences(&s.prefs);
    TexturePreparer::Install(engine);
    RendererConfig rc;
    rc.headless = opt.headless;
    rc.width = opt.width;
    rc.height = opt.height;
    rc.title = s.settings.productName();
    s.systems.renderer = std::make_unique<Renderer>(rc);
    s.systems.input.SetUseSdlEvents(false);
    s.systems.AddTo(engine);
    web::AttachInput(&s.systems.input);
    Log::Info(std::string(s.settings.productName()) + (opt.headless ? ": page, headless" : ": page") + ", seed " +
              std::to_string(opt.seed));
    RegisterScenes(engine);
    engine.LoadScene(0);

    if (!scripted) {
        web::Started();
        emscripten_set_main_loop(Frame, 0, 0);
        return 0;
    }
    ScriptDriver::Config dc;
    dc.engine = &engine;
    dc.input = &s.systems.input;
    dc.renderer = s.systems.renderer.get();
    dc.outDir = opt.shotsDir;
    dc.stopped = [&engine] { return engine.quitRequested(); };
    engine.Step();
    ScriptDriver driver(std::move(s.script), dc);
    const int status = driver.Run();
    engine.RequestQuit();
    engine.Step();
    engine.Shutdown();
    s.prefs.Commit();
    web::PersistData();
    web::Finished(status, status == ScriptDriver::kOk ? std::string() : driver.message());
    return status;
}

}  // namespace
}  // namespace ws

// Called by the page once the data folder has been read back from IndexedDB.
extern "C" EMSCRIPTEN_KEEPALIVE int ws_begin() { return ws::Begin(); }

int main(int argc, char** argv) {
    using namespace ws;
    g_session = new Session();  // lives as long as the page
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::string error;
    if (!ParseCommandLine(args, g_session->opt, &error)) return Fail(error);
    if (!g_session->opt.script.empty() && !LoadScript(g_session->opt.script, g_session->script, &error))
        return Fail(error);
    web::MountData(kData);  // then the page calls ws_begin
    return 0;
}
