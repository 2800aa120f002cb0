/*
 * Changes the count only when a key really enters or leaves the waiting set, so repeated reports
 * cannot shift it.
 */
#include "game/achievements/RGF_GlobalConstant.h"

namespace ws {

int RGF_GlobalConstant::notificationCount = 0;
std::set<std::string> RGF_GlobalConstant::waiting_;

bool RGF_GlobalConstant::CountWaiting(const std::string& key) {
    if (!waiting_.insert(key).second) return false;
    notificationCount += 1;
    return true;
}

void RGF_GlobalConstant::Claimed(const std::string& key) {
    // erase returns 0 for a key that was not waiting, and the count then stays as it is.
    if (waiting_.erase(key)) notificationCount -= 1;
}

void RGF_GlobalConstant::NewRun() {
    waiting_.clear();
    notificationCount = 0;
}

}  // namespace ws
