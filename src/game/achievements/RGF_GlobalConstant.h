#pragma once
#include <set>
#include <string>

namespace ws {

// Run-wide state of the achievements that is never stored.
struct RGF_GlobalConstant {
    // Completed achievements waiting to be claimed, as counted during this run.
    static int notificationCount;

    // Counts the achievement under `key` as waiting, once per run however many list screens
    // and completion popups meet it; false when it was already counted.
    static bool CountWaiting(const std::string& key);
    // The achievement was claimed: it no longer waits.
    static void Claimed(const std::string& key);
    // A launch: nothing counted yet.
    static void NewRun();

private:
    static std::set<std::string> waiting_;
};

}  // namespace ws
