/*
 * Reports whether the machine has a network, from its interface list or from a fixed override. Now
 * asks the service in use, which is a desktop one without an override unless SetCurrent has put in
 * another.
 */
#include "platform/services/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace ws {

namespace {
Reachability* g_current = nullptr;
}

Reachability* Reachability::Current() {
    static DesktopReachability desktop;
    return g_current ? g_current : &desktop;
}

void Reachability::SetCurrent(Reachability* r) { g_current = r; }

NetworkReachability Reachability::Now() { return Current()->internetReachability(); }

// The outer optional says whether the text was understood, the inner one whether it forces an
// answer: "auto" gives a filled outer with an empty inner, "Auto" an empty outer.
std::optional<std::optional<NetworkReachability>> Reachability::ParseOverride(std::string_view text) {
    using R = NetworkReachability;
    // Built in place: GCC 12 at -O2 warns falsely on a returned empty inner optional.
    std::optional<std::optional<R>> out;
    if (text == "auto") out.emplace(std::nullopt);
    else if (text == "none") out.emplace(R::NotReachable);
    else if (text == "carrier") out.emplace(R::ReachableViaCarrierDataNetwork);
    else if (text == "local") out.emplace(R::ReachableViaLocalAreaNetwork);
    return out;
}

NetworkReachability DesktopReachability::internetReachability() {
    if (override_) return *override_;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // An entry may have no address, so that test comes before the family is read.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP)) continue;
        const int family = a->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace ws
