// The build's settings file: any bytes must load or leave the settings as they were.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/services/AdNetworkSimulation.h"
#include "platform/services/Reachability.h"
#include "platform/services/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ws::Settings s;
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (s.Parse(text, "fuzz.json", "/assets", &error)) {
        // Whatever loads is usable by the code that reads it.
        if (!ws::AdFillScript::Parse(s.simulatedAdMob()) || !ws::AdFillScript::Parse(s.simulatedAppLovin()) ||
            !ws::AdFillScript::Parse(s.simulatedVireo()) || !ws::Reachability::ParseOverride(s.reachability()))
            __builtin_trap();
    } else {
        const ws::Settings fresh;
        if (error.empty() || s.probeAddress() != fresh.probeAddress() || s.simulatedAdMob() != fresh.simulatedAdMob())
            __builtin_trap();
    }
    return 0;
}
