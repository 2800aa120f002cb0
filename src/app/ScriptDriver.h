#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/Script.h"
#include "app/ShotWriter.h"
#include "platform/core/Math.h"

namespace ws {

class Engine;
class Input;
class Renderer;

// Plays a parsed script against a running engine. Pointer actions go through Input's injection,
// so the game sees them exactly as touches; frames pass through `step` (the program's frame, in
// a window that includes the real event loop).
class ScriptDriver {
public:
    struct Config {
        Engine* engine = nullptr;
        Input* input = nullptr;
        Renderer* renderer = nullptr;  // shots need it; may be null
        std::string outDir = "out";    // where relative shot and dump files go
        std::function<void()> step;    // one frame; defaults to engine->Step()
        std::function<bool()> stopped; // the program is leaving (window closed); defaults to engine->quitRequested()
    };
    static constexpr int kOk = 0;
    static constexpr int kFailed = 3;

    ScriptDriver(Script script, Config config);
    ~ScriptDriver();
    // Runs every command; returns kOk at the end (or a quit) and kFailed with message() set to
    // "file:line: why" when a check failed or a target was not found.
    int Run();
    const std::string& message() const { return message_; }
    Vec2 pointer() const { return pointer_; }

private:
    bool Execute(const ScriptCommand& c);  // false: failed, message_ holds why
    bool Fail(const ScriptCommand& c, const std::string& why);
    bool Frame();  // false once the program is leaving
    bool WaitSeconds(double seconds);
    bool Aim(const ScriptCommand& c, Vec2& at);
    bool Check(const ScriptCommand& c);
    bool Shot(const ScriptCommand& c);
    bool Dump(const ScriptCommand& c);
    std::string OutPath(const std::string& file) const;
    bool ShotsWritten(bool wait);  // false once a shot could not be written, message_ holds why

    Script script_;
    Config config_;
    Vec2 pointer_;
    std::string message_;
    std::unique_ptr<ShotWriter> shots_;
};

}  // namespace ws
