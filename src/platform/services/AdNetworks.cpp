/*
 * Decides which SDK object the game reaches for each network and hands AppLovin events to the
 * game. SetCurrent stores a plain pointer without owning it, and Current returns that or, when it
 * is null, a built-in simulation. AppLovin events travel by object name: Deliver looks up the
 * listener and passes the text to its receiving behaviours.
 */
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/services/AdNetworkSimulation.h"

namespace ws {

namespace {
admob::AdMobSdk* g_admob = nullptr;
AppLovinSdk* g_applovin = nullptr;
vireo::VireoSdk* g_vireo = nullptr;
}  // namespace

admob::AdMobSdk* admob::AdMobSdk::Current() {
    // Built on the first call, even when another SDK is set, and kept until the program ends.
    static SimulatedAdMob fallback;
    return g_admob ? g_admob : &fallback;
}
void admob::AdMobSdk::SetCurrent(AdMobSdk* sdk) { g_admob = sdk; }

AppLovinSdk* AppLovinSdk::Current() {
    static SimulatedAppLovin fallback;
    return g_applovin ? g_applovin : &fallback;
}
void AppLovinSdk::SetCurrent(AppLovinSdk* sdk) { g_applovin = sdk; }

vireo::VireoSdk* vireo::VireoSdk::Current() {
    static SimulatedVireo fallback;
    return g_vireo ? g_vireo : &fallback;
}
void vireo::VireoSdk::SetCurrent(VireoSdk* sdk) { g_vireo = sdk; }

std::optional<admob::AdPosition> admob::ParseAdPosition(std::string_view text) {
    static constexpr std::pair<std::string_view, AdPosition> kNames[] = {
        {"Top", AdPosition::Top},           {"Bottom", AdPosition::Bottom},         {"TopLeft", AdPosition::TopLeft},
        {"TopRight", AdPosition::TopRight}, {"BottomLeft", AdPosition::BottomLeft}, {"BottomRight", AdPosition::BottomRight},
        {"Center", AdPosition::Center},
    };
    // The match is exact, so "top" gives nullopt.
    for (const auto& [name, value] : kNames)
        if (name == text) return value;
    return std::nullopt;
}

// True once at least one receiver got the event; a missing name, object or receiver gives false.
bool AppLovinSdk::Deliver(const std::string& ev) const {
    if (listener_.empty()) return false;
    GameObject* go = GameObject::Find(listener_);
    if (!go) return false;
    std::vector<Behaviour*> behaviours;
    go->GetComponents<Behaviour>(behaviours);
    bool any = false;
    for (Behaviour* b : behaviours)
        if (auto* r = dynamic_cast<AppLovinEventReceiver*>(b); r) {
            r->onAppLovinEventReceived(ev);
            any = true;
        }
    return any;
}

}  // namespace ws
