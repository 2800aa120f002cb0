/*
 * Writes each log line to stderr and an optional file, keeps it in a history and passes it to the
 * registered hooks. One mutex guards the shared state, but hooks are called from a copy after it
 * is released, so a hook may itself log or change the hook list. Once a main thread is set, lines
 * from other threads wait in a deferred list until FlushHooks delivers them.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace ws {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Hook>> hooks;
    int nextHook = 1;
    FILE* file = nullptr;
    bool toStderr = true;
    std::vector<std::string> history;
    // While this is false, hooks run on whichever thread writes the line.
    bool hasMain = false;
    std::thread::id mainThread;
    std::vector<std::pair<std::string, LogType>> deferred;  // lines from other threads, for the hooks
};

LogState& State() {
    // Built on first use, so logging already works from the constructors of other static objects.
    static LogState state;
    return state;
}

}  // namespace

const char* Log::TypeName(LogType type) {
    switch (type) {
        case LogType::Info: return "info";
        case LogType::Warning: return "warning";
        case LogType::Error: return "error";
        case LogType::Exception: return "exception";
        case LogType::Assert: return "assert";
    }
    // Reached for a value outside the enum.
    return "info";
}

void Log::Write(LogType type, std::string_view text) {
    LogState& s = State();
    std::vector<std::pair<int, Hook>> hooks;
    // A string_view need not end in a zero byte, which the %s below requires.
    std::string line(text);
    {
        std::lock_guard lock(s.mutex);
        if (s.toStderr) std::fprintf(stderr, "[%s] %s\n", TypeName(type), line.c_str());
        if (s.file) {
            std::fprintf(s.file, "[%s] %s\n", TypeName(type), line.c_str());
            // Flushed per line, so the text has left the program's buffer even if it crashes right
            // after.
            std::fflush(s.file);
        }
        s.history.push_back(line);
        if (s.hasMain && std::this_thread::get_id() != s.mainThread) {
            // Kept only if a hook exists at this moment; a hook added later does not get earlier
            // lines.
            if (!s.hooks.empty()) s.deferred.emplace_back(line, type);
            return;
        }
        // A removed hook may still be called from a copy taken earlier, so what it captures must
        // outlive such a call.
        hooks = s.hooks;
    }
    // No unwinder here: the stack text names the log type, which is what hooks key on.
    const std::string stack = std::string("at ws::Log::") + TypeName(type);
    for (auto& [id, hook] : hooks) hook(line, stack, type);
}

void Log::Info(std::string_view text) { Write(LogType::Info, text); }
void Log::Warning(std::string_view text) { Write(LogType::Warning, text); }
void Log::Error(std::string_view text) { Write(LogType::Error, text); }
void Log::Exception(std::string_view text) { Write(LogType::Exception, text); }
void Log::Assert(std::string_view text) { Write(LogType::Assert, text); }

int Log::AddHook(Hook hook) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextHook++;
    s.hooks.emplace_back(id, std::move(hook));
    return id;
}

void Log::RemoveHook(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.hooks, [id](auto& h) { return h.first == id; });
}

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    // An empty path only closes the old file and counts as success. If opening fails, logging goes
    // on without a file.
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void Log::SetStderr(bool on) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}

std::vector<std::string> Log::History() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.history;
}

void Log::SetMainThread() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.hasMain = true;
    s.mainThread = std::this_thread::get_id();
}

void Log::FlushHooks() {
    LogState& s = State();
    std::vector<std::pair<std::string, LogType>> lines;
    std::vector<std::pair<int, Hook>> hooks;
    {
        std::lock_guard lock(s.mutex);
        if (s.deferred.empty()) return;
        // Taken out under the lock and delivered outside it; lines deferred in the meantime wait
        // for the next call.
        lines.swap(s.deferred);
        hooks = s.hooks;
    }
    for (auto& [line, type] : lines) {
        const std::string stack = std::string("at ws::Log::") + TypeName(type);
        for (auto& [id, hook] : hooks) hook(line, stack, type);
    }
}

void Log::ClearHistory() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Empties the history only; deferred lines still reach the hooks.
    s.history.clear();
}

}  // namespace ws
