#include "app/Program.h"
#include "app/RuntimeSystems.h"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/NetworkServices.h"
#include "app/Script.h"
#include "app/ScriptDriver.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/audio/Audio.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/ColliderPointer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/render/TexturePreparer.h"
#include "platform/services/GallerySaver.h"
#include "platform/services/Http.h"
#include "platform/services/Settings.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/Toast.h"
#include "platform/services/UrlOpener.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "scenes/SceneRegistry.h"

namespace ws {
namespace {

constexpr int kExitSetup = 1;
constexpr int kExitUsage = 2;

int SetupError(const std::string& line) {
    std::fprintf(stderr, "salon: %s\n", line.c_str());
    return kExitSetup;
}

// A build folder keeps its assets beside the program; an installed program finds them in the
// prefix's share folder (bin/salon -> share/whisker-salon).
std::string DefaultAssetsDir(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) exe = std::filesystem::absolute(argv0 ? argv0 : "salon", ec);
    const std::filesystem::path beside = exe.parent_path() / "assets";
    const std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "whisker-salon";
    if (!Files::Exists((beside / "fonts/Rounded.ttf").string()) &&
        Files::Exists((installed / "fonts/Rounded.ttf").string()))
        return installed.string();
    return beside.string();
}

std::string AbsolutePath(const std::string& dir) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(dir, ec);
    return ec ? dir : p.lexically_normal().string();
}

// SIGTERM and SIGINT end the run through the normal quit (store committed, log closed), within a
// frame, headless or windowed; SDL's own handlers are off so a headless run hears them too.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void OnStopSignal(int sig) { g_stopSignal = sig; }

void CatchStopSignals() {
    g_stopSignal = 0;
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

struct SdlSession {
    explicit SdlSession(bool headless) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (headless) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        }
        ok = SDL_Init(SDL_INIT_EVENTS) == 0;
    }
    ~SdlSession() {
        if (!Audio::leftOpenForExit()) {
            SDL_Quit();
            return;
        }
        SDL_QuitSubSystem(SDL_WasInit(0) & ~Uint32{SDL_INIT_AUDIO});
    }
    bool ok = false;
};

// Pictures are kept at the size the screen shows them (the art is drawn for 1080 x 1920). A
// window may grow to the desktop's size, so it keeps enough for that.
float DrawScaleFor(bool headless, int width, int height) {
    SDL_DisplayMode desktop{};
    if (!headless && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        width = std::max(width, desktop.w);
        height = std::max(height, desktop.h);
    }
    return std::min({1.0f, static_cast<float>(width) / 1080.0f, static_cast<float>(height) / 1920.0f});
}

int Play(const Options& opt, Script* script) {
    // The sound libraries load beside the start (the data folder, the store) rather than in its way.
    std::jthread soundLibraries([] { mixer::Preload(); });
    // Data folder first: the log and the store live there.
    const std::string data = opt.dataDir.empty() ? DataFolder::DefaultPath() : opt.dataDir;
    std::string error;
    if (!DataFolder::Prepare(data, &error)) return SetupError(error);
    DataFolder::SetRoot(data);
    if (!Log::SetFile(DataFolder::PathOf("salon.log"))) return SetupError("cannot write the log in " + data);

    // Every asset is looked up in this one folder, whatever the working folder.
    Assets::SetRoot(AbsolutePath(opt.assetsDir.empty() ? DefaultAssetsDir(nullptr) : opt.assetsDir));
    const std::string assets = Assets::Root();
    if (!Files::Exists(Assets::Path("fonts/Rounded.ttf")))
        return SetupError("no assets folder at " + assets + " (fonts/Rounded.ttf is missing); give one with --assets");
    Settings settings;
    if (!settings.Load(opt.settings.empty() ? Assets::Path("settings.json") : opt.settings, assets, &error))
        return SetupError(error);
    Settings::SetCurrent(&settings);

    // Headless runs keep their gallery inside the data folder, never in the user's pictures.
    DesktopGallerySaver gallery(opt.headless ? data + "/Pictures" : DesktopGallerySaver::DefaultPicturesDir());
    DesktopShareSheet shareSheet(settings.productName(), !opt.headless);
    DesktopToast toast;
    GallerySaver::SetCurrent(&gallery);
    ShareSheet::SetCurrent(&shareSheet);
    Toast::SetCurrent(&toast);
    // Only a person playing in a window gets a browser; scripted and headless runs log the address.
    DesktopUrlOpener browser;
    if (!opt.headless && !script) UrlOpener::SetCurrent(&browser);
    // Headless runs wait for each download, so a script sees it land on the same frame every time.
    CurlHttp http({static_cast<size_t>(settings.downloadMaxBytes()), settings.downloadTimeoutSeconds(),
                   std::min(10, settings.downloadTimeoutSeconds()), opt.headless});
    Http::SetCurrent(&http);
    struct ServicesReset {
        ~ServicesReset() {
            Http::SetCurrent(nullptr);
            GallerySaver::SetCurrent(nullptr);
            ShareSheet::SetCurrent(nullptr);
            Toast::SetCurrent(nullptr);
            UrlOpener::SetCurrent(nullptr);
        }
    } servicesReset;

    Preferences prefs;
    if (!prefs.Open(DataFolder::PathOf("preferences.sqlite3"), &error))
        return SetupError(error);
    Preferences::SetCurrent(&prefs);


    CatchStopSignals();
    SdlSession sdl(opt.headless);
    if (!sdl.ok) return SetupError(std::string("cannot start SDL: ") + SDL_GetError());
    Audio::Init(opt.headless);
    NetworkServices network(settings, DataFolder::PathOf("analytics.jsonl"), opt.headless);

    EngineConfig config;
    config.virtualClock = opt.headless;
    config.seed = opt.seed;
    if (opt.headless) config.epochStart = opt.date;
    int status = 0;
    {
        Engine engine(config);
        engine.SetPreferences(&prefs);
        TexturePreparer::Install(engine);

        RuntimeSystems systems;
        RendererConfig rc;
        rc.headless = opt.headless;
        rc.width = opt.width;
        rc.height = opt.height;
        rc.title = settings.productName();
        rc.iconPath = assets + "/art/common/app_icon.png";
        systems.renderer = std::make_unique<Renderer>(rc);
        TextureCache::SetDrawScale(DrawScaleFor(opt.headless, opt.width, opt.height));
        if (!systems.renderer->ok()) {
            engine.Shutdown();
            Audio::Shutdown();
            return SetupError(systems.renderer->error());
        }
        systems.input.SetUseSdlEvents(!opt.headless);
        systems.AddTo(engine);
        Log::Info(std::string(settings.productName()) + (opt.headless ? ": headless" : ": window") +
                  ", seed " + std::to_string(opt.seed) + ", data " + data);

        RegisterScenes(engine);
        engine.LoadScene(0);

        auto leaving = [&] {
            if (systems.input.quitRequestedByWindow() || g_stopSignal != 0) engine.RequestQuit();
            return engine.quitRequested();
        };
        if (script) {
            ScriptDriver::Config dc;
            dc.engine = &engine;
            dc.input = &systems.input;
            dc.renderer = systems.renderer.get();
            dc.outDir = opt.shotsDir;
            dc.stopped = leaving;
            engine.Step();  // the first scene is in place before the first command
            ScriptDriver driver(std::move(*script), dc);
            status = driver.Run();
            engine.RequestQuit();  // the script's end is a quit
            if (status != ScriptDriver::kOk && g_stopSignal == 0)
                std::fprintf(stderr, "salon: %s\n", driver.message().c_str());
        } else {
            while (!leaving()) engine.Step();
        }
        if (g_stopSignal != 0) {
            const char* name = g_stopSignal == SIGTERM ? "SIGTERM" : "SIGINT";
            Log::Info(std::string("stopped by ") + name);
            std::fprintf(stderr, "salon: stopped by %s\n", name);
            status = 128 + g_stopSignal;
        }
        engine.Shutdown();
    }
    Audio::ShutdownForExit();
    Preferences::SetCurrent(nullptr);
    Settings::SetCurrent(nullptr);
    prefs.Close();
    Log::Info("bye");
    Log::SetFile("");
    return status;
}

}  // namespace

int RunProgram(int argc, char** argv) {
#ifdef __GLIBC__
    // Pictures pass through buffers of megabytes on several loader threads. With glibc's sliding
    // threshold those soon come from per-thread heaps that keep the memory after it is freed;
    // a fixed one maps each such buffer and gives it back when freed.
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
#endif
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    Options opt;
    std::string error;
    if (!ParseCommandLine(args, opt, &error)) {
        std::fprintf(stderr, "salon: %s\n%s", error.c_str(), UsageText());
        return kExitUsage;
    }
    if (opt.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (opt.version) {
        std::printf("salon (Whisker Salon) %s\n", WS_VERSION);
        return 0;
    }
    Script script;
    if (!opt.script.empty()) {
        if (!LoadScript(opt.script, script, &error)) {
            std::fprintf(stderr, "salon: %s\n", error.c_str());
            return kExitUsage;
        }
    }
    if (opt.assetsDir.empty()) opt.assetsDir = DefaultAssetsDir(argc > 0 ? argv[0] : nullptr);
    return Play(opt, opt.script.empty() ? nullptr : &script);
}

}  // namespace ws
