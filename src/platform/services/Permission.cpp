/*
 * Routes permission requests to the implementation in use. Request goes through Current, which
 * picks the one set by SetCurrent or else a shared desktop instance made at first need; that one
 * grants and logs.
 */
#include "platform/services/Permission.h"

#include "platform/core/Log.h"

namespace ws {
namespace {

Permission* g_current = nullptr;

Permission& Fallback() {
    static DesktopPermission desktop;
    return desktop;
}

}  // namespace

const char* PermissionAnswerName(PermissionAnswer a) {
    switch (a) {
        case PermissionAnswer::Denied: return "Denied";
        case PermissionAnswer::Granted: return "Granted";
        case PermissionAnswer::ShouldAsk: return "ShouldAsk";
    }
    // Reached only by a value outside the enum, which then reads as a refusal.
    return "Denied";
}

PermissionAnswer Permission::Request(const std::string& permission) { return Current()->Ask(permission); }
Permission* Permission::Current() { return g_current ? g_current : &Fallback(); }
void Permission::SetCurrent(Permission* p) { g_current = p; }

PermissionAnswer DesktopPermission::Ask(const std::string& permission) {
    Log::Info("Permission: " + permission + " granted (desktop)");
    return PermissionAnswer::Granted;
}

}  // namespace ws
