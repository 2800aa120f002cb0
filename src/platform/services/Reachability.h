#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace ws {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

// Whether some network interface is up. It says nothing about whether the internet answers:
// that is the echo probe's question.
class Reachability {
public:
    virtual ~Reachability() = default;

    // The current service; without one set, the desktop one reading the machine's interfaces.
    static Reachability* Current();
    // Null goes back to the desktop service. The caller keeps ownership.
    static void SetCurrent(Reachability* r);
    // Shorthand for Current()->internetReachability().
    static NetworkReachability Now();
    // Some network: carrier data or a local network.
    static bool Some() { return Now() != NetworkReachability::NotReachable; }

    virtual NetworkReachability internetReachability() = 0;

    // "auto" (no override), "none", "carrier", "local"; nullopt for anything else.
    static std::optional<std::optional<NetworkReachability>> ParseOverride(std::string_view text);
};

// A non-loopback interface that is up and has an address counts as a local network (a desktop
// has no carrier data). An override, from the settings, replaces the answer (tests and demos).
class DesktopReachability : public Reachability {
public:
    explicit DesktopReachability(std::optional<NetworkReachability> override = std::nullopt) : override_(override) {}
    NetworkReachability internetReachability() override;

private:
    std::optional<NetworkReachability> override_;
};

class FixedReachability : public Reachability {
public:
    explicit FixedReachability(NetworkReachability v = NetworkReachability::ReachableViaLocalAreaNetwork) : value(v) {}
    NetworkReachability value;
    int reads = 0;
    NetworkReachability internetReachability() override {
        ++reads;
        return value;
    }
};

}  // namespace ws
