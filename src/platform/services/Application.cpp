/*
 * Passes a quit request on to the current engine, if there is one, and keeps the platform in one
 * process-wide variable that starts as LinuxPlayer.
 */
#include "platform/services/Application.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ws {

namespace {
RuntimePlatform g_platform = RuntimePlatform::LinuxPlayer;
}

void Application::Quit() {
    Log::Info("Application: quit");
    if (Engine::HasCurrent()) Engine::Current().RequestQuit();
}

RuntimePlatform Application::platform() { return g_platform; }
void Application::SetPlatform(RuntimePlatform p) { g_platform = p; }

}  // namespace ws
