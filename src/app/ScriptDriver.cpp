/*
 * Plays a parsed script against the engine, one command at a time and in order. Run gives each
 * command to Execute, which aims through TargetResolver, injects pointer events into Input and
 * steps frames so the game reacts. The expect commands go to Check, which only reads state. A
 * false result travels back up to Run with its reason in message_, while a game that quits early
 * is left for Run to notice before the next command. The pointer position carries over between
 * commands, and shots are written by a ShotWriter thread that Run polls and finally waits for.
 */
#include "app/ScriptDriver.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "app/SceneDump.h"
#include "app/TargetResolver.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Text.h"

namespace ws {

using Op = ScriptCommand::Op;

ScriptDriver::ScriptDriver(Script script, Config config) : script_(std::move(script)), config_(std::move(config)) {
    // The defaults copy the engine pointer, so the engine must outlive this driver. The body reads
    // config_ because the parameter has already been moved from.
    if (!config_.step) config_.step = [e = config_.engine] { e->Step(); };
    if (!config_.stopped) config_.stopped = [e = config_.engine] { return e->quitRequested(); };
    // A Drag or Release that comes before any aimed command works from here: (540, 960) on a 1080
    // by 1920 screen.
    pointer_ = {Screen::width() * 0.5f, Screen::height() * 0.5f};
}

int ScriptDriver::Run() {
    for (const ScriptCommand& c : script_.commands) {
        if (config_.stopped()) {
            // The game left on its own with commands still to come: their checks never ran.
            message_ = script_.file + ":" + std::to_string(c.line) + ": the game quit before this command";
            Log::Error(message_);
            return kFailed;
        }
        // The order matters: when Execute fails, the shots are not polled, so the command's own
        // message is not overwritten. The poll does not wait, so a failed write may surface some
        // commands later, still under its shot's line.
        if (!Execute(c) || !ShotsWritten(false)) {
            Log::Error(message_);
            return kFailed;
        }
        // Leaves before the next stopped() check, which would report the requested quit as a
        // failure of the following command.
        if (c.op == Op::Quit) break;
    }
    // Writes may still be under way here; without waiting, a failure in the last shot would end as
    // kOk.
    if (!ShotsWritten(true)) {
        Log::Error(message_);
        return kFailed;
    }
    return kOk;
}

// Destroying shots_ joins its thread once the queue is empty, so shots queued before a failed
// command are still written.
ScriptDriver::~ScriptDriver() = default;

bool ScriptDriver::ShotsWritten(bool wait) {
    if (!shots_) return true;
    if (wait) shots_->Finish();
    std::string why;
    const int line = shots_->failedLine(&why);
    if (line == 0) return true;
    message_ = script_.file + ":" + std::to_string(line) + ": " + why;
    return false;
}

// Returns false in every case, so a caller can write "return Fail(...)" and pass the failure
// straight up.
bool ScriptDriver::Fail(const ScriptCommand& c, const std::string& why) {
    message_ = script_.file + ":" + std::to_string(c.line) + ": " + why;
    return false;
}

// A step that itself makes the program leave still returns true; the next call returns false.
bool ScriptDriver::Frame() {
    if (config_.stopped()) return false;
    config_.step();
    return true;
}

// Relies on the step moving game time forward. The microsecond taken off absorbs rounding: with
// frames of 1/60 s, a wait of 0.05 s ends after three even if their sum falls a hair short. Zero
// seconds steps no frame.
bool ScriptDriver::WaitSeconds(double seconds) {
    // Game time, so a window run waits as long as a headless one; headless that is whole frames.
    const double end = config_.engine->timeState().time + seconds - 1e-6;
    while (config_.engine->timeState().time < end)
        if (!Frame()) return false;
    return true;
}

// Resolves the target when the command runs, so it sees the scene as the previous commands left
// it. `at` is written only on success.
bool ScriptDriver::Aim(const ScriptCommand& c, Vec2& at) {
    std::string why;
    auto p = TargetResolver::ScreenPoint(c.target, &why);
    if (!p) return Fail(c, why);
    at = *p;
    return true;
}

bool ScriptDriver::Execute(const ScriptCommand& c) {
    Input& in = *config_.input;
    Vec2 at;
    switch (c.op) {
        case Op::Wait:
            // The result is dropped on purpose: a quit during the wait is not this command's
            // failure. Run reports it if another command follows.
            WaitSeconds(c.seconds);
            return true;
        case Op::Frames:
            for (int i = 0; i < c.frames && Frame(); ++i) {
            }
            return true;
        case Op::Tap:
            if (!Aim(c, at)) return false;
            pointer_ = at;
            // Down and up fall in separate frames, so the game gets one whole frame with the
            // pointer held.
            in.InjectPointerMove(at);
            in.InjectPointerDown(at);
            if (Frame()) {
                in.InjectPointerUp(at);
                Frame();
            }
            return true;
        case Op::Press:
            if (!Aim(c, at)) return false;
            pointer_ = at;
            in.InjectPointerMove(at);
            // The pointer stays down after this command, for later Move, Drag and Release commands
            // to work with.
            in.InjectPointerDown(at);
            Frame();
            return true;
        case Op::Move:
            if (!Aim(c, at)) return false;
            pointer_ = at;
            in.InjectPointerMove(at);
            Frame();
            return true;
        case Op::Drag: {
            // Aimed once, before the first step, so a target that moves meanwhile is not followed.
            // No press is injected: a Press must come first for the pointer to be down.
            if (!Aim(c, at)) return false;
            const Vec2 from = pointer_;
            // Sixty steps a second: 0.5 s gives 30. The minimum of one makes a drag of 0 s a
            // single jump and keeps the division below from dividing by zero.
            const int steps = std::max(1, static_cast<int>(std::lround(c.seconds * 60.0)));
            for (int i = 1; i <= steps; ++i) {
                const float k = static_cast<float>(i) / static_cast<float>(steps);
                // Measured from the start point each time, so rounding does not build up. From x
                // 100 to 400 in 30 steps, step 15 has k = 0.5 and x = 250. Storing pointer_ at
                // each step keeps it at the last injected position if the loop breaks off.
                pointer_ = from + (at - from) * k;
                in.InjectPointerMove(pointer_);
                if (!Frame()) break;
            }
            return true;
        }
        case Op::Release:
            // Takes no target: the pointer lifts wherever the last pointer command left it.
            in.InjectPointerUp(pointer_);
            Frame();
            return true;
        case Op::Hold:
            if (!Aim(c, at)) return false;
            pointer_ = at;
            in.InjectPointerMove(at);
            in.InjectPointerDown(at);
            // The press lasts one frame plus c.seconds, since the wait starts only after the frame
            // that delivers it.
            if (Frame() && WaitSeconds(c.seconds)) {
                in.InjectPointerUp(at);
                Frame();
            }
            return true;
        case Op::KeyBack:
            in.InjectBackKey();
            Frame();
            return true;
        case Op::Shot:
            return Shot(c);
        case Op::Dump:
            return Dump(c);
        case Op::Open:
            // Checked here, not while parsing: the scenes are registered by the program.
            if (config_.engine->SceneIndex(c.text) < 0) return Fail(c, "no scene named \"" + c.text + "\"");
            config_.engine->LoadScene(c.text);
            Frame();
            return true;
        case Op::Quit:
            config_.engine->RequestQuit();
            return true;
        default:
            // A new Op without a case above ends up in Check, which fails it as "not a check"
            // unless it is handled there.
            return Check(c);
    }
}

// Steps no frame, so it judges the state exactly as the previous command left it.
bool ScriptDriver::Check(const ScriptCommand& c) {
    switch (c.op) {
        case Op::ExpectScene: {
            Scene* s = config_.engine->activeScene();
            const std::string name = s ? s->name() : std::string("(none)");
            if (name != c.text)
                return Fail(c, "expected scene \"" + c.text + "\", the active scene is \"" + name + "\"");
            return true;
        }
        case Op::ExpectActive:
        case Op::ExpectInactive:
        case Op::ExpectText: {
            // FindObject is used rather than ScreenPoint, which refuses inactive objects. For
            // names and paths it prefers an active match, so ExpectInactive passes only when all
            // the matches are inactive.
            GameObject* go = TargetResolver::FindObject(c.target);
            if (!go) return Fail(c, "target not found: \"" + c.target.text + "\"");
            if (c.op == Op::ExpectActive && !go->activeInHierarchy())
                return Fail(c, "expected \"" + c.target.text + "\" to be active, it is inactive");
            if (c.op == Op::ExpectInactive && go->activeInHierarchy())
                return Fail(c, "expected \"" + c.target.text + "\" to be inactive, it is active");
            if (c.op == Op::ExpectText) {
                Text* t = go->GetComponent<Text>();
                // The object's own Text wins over one in its children. The comparison below is of
                // the whole text, unlike ExpectLog, which accepts a part of a line.
                if (!t) t = go->GetComponentInChildren<Text>(true);
                if (!t) return Fail(c, "\"" + c.target.text + "\" has no text");
                if (t->text() != c.text)
                    return Fail(c, "expected text \"" + c.text + "\" in \"" + c.target.text + "\", found \"" +
                                       t->text() + "\"");
            }
            return true;
        }
        case Op::ExpectPref: {
            const std::string& key = c.text;
            if (!Prefs::HasKey(key)) return Fail(c, "expected pref \"" + key + "\" = " + c.value + ", it is not set");
            std::string found;
            bool same = false;
            switch (c.prefType) {
                case ScriptCommand::PrefType::Int: {
                    int v = Prefs::GetInt(key);
                    found = std::to_string(v);
                    // A double holds any 32-bit int exactly, so plain equality is enough.
                    same = static_cast<double>(v) == c.number;
                    break;
                }
                case ScriptCommand::PrefType::Float: {
                    float v = Prefs::GetFloat(key);
                    found = std::to_string(v);
                    // A stored float rarely equals the double written in the script: 0.1 reads
                    // back about 1.5e-9 too high. The tolerance is absolute, not scaled to the
                    // value.
                    same = std::fabs(static_cast<double>(v) - c.number) <= 1e-4;
                    break;
                }
                case ScriptCommand::PrefType::String:
                    found = Prefs::GetString(key);
                    same = found == c.value;
                    break;
            }
            if (!same) return Fail(c, "expected pref \"" + key + "\" = " + c.value + ", found " + found);
            return true;
        }
        case Op::ExpectLog: {
            // Searches the whole history, so a line logged long before this command also counts.
            for (const std::string& line : Log::History())
                if (line.find(c.text) != std::string::npos) return true;
            return Fail(c, "no log line so far contains \"" + c.text + "\"");
        }
        default:
            return Fail(c, "not a check");
    }
}

// With outDir "out", "a/b.png" becomes "out/a/b.png"; an absolute path is kept as it is.
std::string ScriptDriver::OutPath(const std::string& file) const {
    std::filesystem::path p(file);
    if (p.is_relative()) p = std::filesystem::path(config_.outDir) / p;
    return p.string();
}

bool ScriptDriver::Shot(const ScriptCommand& c) {
    Renderer* r = config_.renderer;
    if (!r || !r->ok()) return Fail(c, "no renderer to take a shot with");
    // Read in the frame's end phase, before a window presents it (its back buffer is undefined after).
    std::shared_ptr<Texture> pixels;
    r->ReadNextFrame([&pixels](std::shared_ptr<Texture> t) { pixels = std::move(t); });
    if (!Frame()) return Fail(c, "the game quit before the shot");
    if (!pixels) return Fail(c, "no frame was drawn for the shot");
    const std::string path = OutPath(c.text);
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    // The error code is not read, because a folder that could not be made fails the access check
    // below.
    std::filesystem::create_directories(folder, ec);
    // A folder that cannot take the file fails here, at the shot's own line; the encoding and
    // writing go on beside the game.
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0)
        return Fail(c, "cannot write " + path + ": " + std::strerror(errno));
    // Made at the first shot, so a script without shots starts no thread.
    if (!shots_) shots_ = std::make_unique<ShotWriter>();
    shots_->Add(c.line, path, std::move(pixels));
    return true;
}

// Written on the game's thread, unlike a shot, so a failed write fails this very command.
bool ScriptDriver::Dump(const ScriptCommand& c) {
    const std::string path = OutPath(c.text);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string error;
    if (!Files::Write(path, DumpScenes(), &error)) return Fail(c, "cannot write " + path + ": " + error);
    return true;
}

}  // namespace ws
