#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ws {

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::string script;
    std::string dataDir;   // empty: DataFolder::DefaultPath()
    std::string assetsDir; // empty: beside the executable, else the installed share folder
    std::string settings;  // empty: <assets>/settings.json
    uint64_t seed = 1;
    int width = 540, height = 960;
    std::string shotsDir = "out";
    // Local date and time of a headless run's first frame, seconds since the epoch as if local
    // time were UTC.
    int64_t date = 1767261600;  // 2026-01-01 10:00:00
};

const char* UsageText();
// False with a one-line reason for an unknown option, a missing value or a bad number.
bool ParseCommandLine(const std::vector<std::string>& args, Options& out, std::string* error);
// "YYYY-MM-DD HH:MM:SS" to seconds since the epoch (no time zone applied).
std::optional<int64_t> ParseDateTime(const std::string& text);

}  // namespace ws
