// Driver scripts: any text either parses into bounded commands or fails with file:line.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > ws::kScriptMaxBytes) return 0;
    ws::Script script;
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!ws::ParseScript(text, "fuzz.script", script, &error)) {
        // Searching backwards from position 0 can match only at the start, so this demands that
        // the message begin with the file name passed in.
        if (error.rfind("fuzz.script:", 0) != 0) std::abort();
        return 0;
    }
    for (const auto& c : script.commands) {
        // Written as a negated range so that NaN aborts too: both comparisons are false for it.
        if (!(c.seconds >= 0 && c.seconds <= ws::kScriptMaxSeconds)) std::abort();
        if (c.frames < 0 || c.frames > ws::kScriptMaxFrames) std::abort();
        if (!std::isfinite(c.number)) std::abort();
    }
    return 0;
}
