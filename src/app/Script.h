#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ws {

// Where a pointer command aims, as written in a script.
struct ScriptTarget {
    enum class Kind { Path, Name, Operation, CanvasPoint, WorldPoint };
    Kind kind = Kind::Name;
    std::string text;              // as written, for messages
    std::string operation;         // Operation: "Class.Operation"
    std::optional<int> argument;   // Operation: the bound argument, when given
    Vec2 point;                    // CanvasPoint (top-left origin, y down) or WorldPoint
};

struct ScriptCommand {
    enum class Op {
        Wait, Frames, Tap, Press, Move, Drag, Release, Hold, KeyBack, Shot, Dump,
        ExpectScene, ExpectActive, ExpectInactive, ExpectText, ExpectPref, ExpectLog, Open, Quit
    };
    enum class PrefType { Int, Float, String };
    Op op = Op::Quit;
    int line = 0;
    ScriptTarget target;
    std::string text;  // file, scene name (expect, open), expected text, log text, pref key
    std::string value;  // expected pref value as written, for messages
    double number = 0;  // the expected int or float value, parsed and range-checked once
    PrefType prefType = PrefType::Int;
    double seconds = 0;
    int frames = 0;
};

// Bounds on what a script may ask for, so no line can play for ever or exhaust memory.
inline constexpr double kScriptMaxSeconds = 3600.0;  // one hour of game time per command
inline constexpr int kScriptMaxFrames = 216000;      // the same hour at 60 frames a second
inline constexpr size_t kScriptMaxBytes = 1 << 20;

struct Script {
    std::string file;  // for "file:line: ..." messages
    std::vector<ScriptCommand> commands;
};

// Parses a whole script before anything plays. False with "file:line: why" in `error` on the
// first malformed line (unknown command, bad number, bad target, missing quotes).
bool ParseScript(const std::string& text, const std::string& file, Script& out, std::string* error);
// Reads and parses a script file: only a regular file of at most kScriptMaxBytes.
bool LoadScript(const std::string& file, Script& out, std::string* error);
bool ParseTarget(const std::string& token, ScriptTarget& out, std::string* why);

}  // namespace ws
