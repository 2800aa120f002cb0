#pragma once

namespace ws {

// Run-wide state of the achievements that is never stored.
struct RGF_GlobalConstant {
    // Completed achievements waiting to be claimed, as counted during this run.
    static int notificationCount;
};

}  // namespace ws
