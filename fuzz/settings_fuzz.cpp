// The build's settings file: any bytes load, or leave the settings as they were with one error
// line; what loads is usable by the code that reads it, and its opened links are web pages.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/services/AdNetworkSimulation.h"
#include "platform/services/Reachability.h"
#include "platform/services/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > ws::Settings::kMaxFileBytes) return 0;
    ws::Settings s;
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (s.Parse(text, "fuzz.json", "/assets", &error)) {
        if (!ws::AdFillScript::Parse(s.simulatedAdMob()) || !ws::AdFillScript::Parse(s.simulatedAppLovin()) ||
            !ws::AdFillScript::Parse(s.simulatedVireo()) || !ws::Reachability::ParseOverride(s.reachability()))
            __builtin_trap();
        for (const std::string* link : {&s.privacypolicy(), &s.moreGames()})
            if (link->rfind("http://", 0) != 0 && link->rfind("https://", 0) != 0) __builtin_trap();
    } else {
        const ws::Settings fresh;
        if (error.empty() || error.find('\n') != std::string::npos || s.probeAddress() != fresh.probeAddress() ||
            s.simulatedAdMob() != fresh.simulatedAdMob())
            __builtin_trap();
    }
    return 0;
}
