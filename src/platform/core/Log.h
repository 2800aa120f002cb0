#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

enum class LogType { Info, Warning, Error, Exception, Assert };

// One process-wide log. Every line goes to the sinks (stderr, an optional file) and to the
// hooks, which see the text, a stack-trace text and the type.
class Log {
public:
    using Hook = std::function<void(const std::string& text, const std::string& stack, LogType type)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Exception(std::string_view text);
    static void Assert(std::string_view text);
    static void Write(LogType type, std::string_view text);

    // Returns an id for RemoveHook.
    static int AddHook(Hook hook);
    static void RemoveHook(int id);

    // Appends every later line to this file (closed with an empty path).
    static bool SetFile(const std::string& path);
    static void SetStderr(bool on);
    // Lines written since start (or the last ClearHistory); the driver's `expect log` reads them.
    static std::vector<std::string> History();  // a copy: loader threads may log meanwhile
    static void ClearHistory();
    static const char* TypeName(LogType type);
    // Hooks are game code and run on the main thread: lines logged on other threads reach them
    // when the main thread calls FlushHooks (the engine does, every frame).
    static void SetMainThread();
    static void FlushHooks();
};

}  // namespace ws
