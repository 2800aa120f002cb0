// The remote-settings document: any bytes must give a bounded document or one error line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/services/RemoteSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ws::RemoteSettingsDocument doc;
    std::string error;
    // A view without a copy; the bytes stay valid for the whole call.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (ws::RemoteSettingsDocument::Parse(text, "fuzz", &doc, &error)) {
        if (doc.values.size() > ws::RemoteSettingsDocument::kMaxKeys) __builtin_trap();
        for (const auto& [key, value] : doc.values) {
            if (key.size() > ws::RemoteSettingsDocument::kMaxKeyLength) __builtin_trap();
            // get_if gives null when the value holds another type, so the length limit is checked
            // for strings alone.
            if (auto* s = std::get_if<std::string>(&value); s && s->size() > ws::RemoteSettingsDocument::kMaxStringLength)
                __builtin_trap();
        }
    } else if (error.empty()) {
        // Parse has to leave a message whenever it returns false; a silent refusal traps just like
        // an exceeded limit.
        __builtin_trap();
    }
    return 0;
}
