#pragma once
#include <deque>
#include <string>
#include <vector>

namespace ws {

// The user's answer to a runtime permission request (a phone asks in a system dialog).
enum class PermissionAnswer { Denied = 0, Granted = 1, ShouldAsk = 2 };
const char* PermissionAnswerName(PermissionAnswer a);  // "Denied", "Granted", "ShouldAsk"

// Runtime permissions. Game code calls Permission::Request(name); the program (or a test) may
// put another implementation in place with SetCurrent.
class Permission {
public:
    virtual ~Permission() = default;

    static PermissionAnswer Request(const std::string& permission);
    static Permission* Current();
    // Null goes back to the desktop implementation. The caller keeps ownership.
    static void SetCurrent(Permission* p);

    virtual PermissionAnswer Ask(const std::string& permission) = 0;
};

// A desktop has no per-app permissions: every request is granted (and logged).
class DesktopPermission : public Permission {
public:
    PermissionAnswer Ask(const std::string& permission) override;
};

// Answers from a script, in order; when they run out, `fallback`. Records what was asked.
class ScriptedPermission : public Permission {
public:
    explicit ScriptedPermission(std::deque<PermissionAnswer> answers = {},
                                PermissionAnswer fallback = PermissionAnswer::Granted)
        : answers(std::move(answers)), fallback(fallback) {}
    std::deque<PermissionAnswer> answers;
    PermissionAnswer fallback;
    std::vector<std::string> asked;
    PermissionAnswer Ask(const std::string& permission) override {
        asked.push_back(permission);
        if (answers.empty()) return fallback;
        PermissionAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
};

}  // namespace ws
