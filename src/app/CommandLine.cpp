/*
 * Turns the program's arguments into an Options value and a written date into seconds counted from
 * 1970. The parser walks the arguments once, left to right, and stores each value straight into
 * the caller's Options, so a repeated option keeps its last value and a failed parse can leave
 * earlier ones already set. Numbers pass through one strict helper, and dates are checked field by
 * field before being converted to a day count. The rule that ties two options together is tested
 * after the walk, because they may come in either order.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdio>

namespace ws {

// The defaults below are plain text, not read from Options, so a changed default has to be edited
// here too.
const char* UsageText() {
    return "usage: salon [--headless] [--script FILE] [--data-dir DIR] [--assets DIR] [--settings FILE]\n"
           "             [--seed N] [--size WxH] [--shots DIR] [--date \"YYYY-MM-DD HH:MM:SS\"] [--help] [--version]\n"
           "  --headless   no window: virtual clock (1/60 s a frame), as fast as it can; needs --script\n"
           "  --script     play a driver script (also in a window), exit 0, 3 on a failed check\n"
           "  --data-dir   folder for preferences, log and captures\n"
           "  --assets     assets folder (default: assets beside the program, else ../share/whisker-salon)\n"
           "  --settings   settings file (default: settings.json in the assets folder)\n"
           "  --seed       random seed (default 1)\n"
           "  --size       window or frame size in pixels (default 540x960)\n"
           "  --shots      folder for relative shot and dump files (default out)\n"
           "  --date       local date and time of a headless run's start (default 2026-01-01 10:00:00)\n";
}

namespace {

template <class T>
bool Number(std::string_view s, T& v) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // Requiring the end of the text rejects trailing characters such as "12a", while the error
    // code covers empty text and values too large for T.
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted first to round down: year -1
    // lands in era -1 with yoe 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Months count from March as 0, and the formula gives the days before each: April is (153 + 2)
    // / 5 = 31, May (306 + 2) / 5 = 61.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 moves day 0 to 1970-01-01. For that date era
    // is 4 and doe is 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

}  // namespace

std::optional<int64_t> ParseDateTime(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The length is tested first, which makes the fixed positions read after it valid.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    std::string_view v(text);
    if (!Number(v.substr(0, 4), y) || !Number(v.substr(5, 2), mo) || !Number(v.substr(8, 2), d) ||
        !Number(v.substr(11, 2), h) || !Number(v.substr(14, 2), mi) || !Number(v.substr(17, 2), s))
        return std::nullopt;
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month is checked before it indexes the table. The table allows 29 days in February, so
    // common years need the separate leap test.
    if (mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] || (mo == 2 && d == 29 && !leap) || h > 23 || mi > 59 ||
        s > 59)
        return std::nullopt;
    // No time zone is applied. 2026-01-01 10:00:00 is day 20454, giving 1767225600 + 36000 =
    // 1767261600.
    return DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600 + mi * 60 + s;
}

bool ParseCommandLine(const std::vector<std::string>& args, Options& out, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            out.headless = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            out.help = true;
            continue;
        }
        if (a == "--version") {
            out.version = true;
            continue;
        }
        static constexpr const char* kWithValue[] = {"--script", "--data-dir", "--assets", "--settings",
                                                     "--seed",   "--size",     "--shots",  "--date"};
        bool known = false;
        for (const char* k : kWithValue) known = known || a == k;
        // Tested before the value is looked for, so an unknown option in last place is not
        // reported as lacking a value.
        if (!known) return fail("unknown option \"" + a + "\"");
        if (i + 1 >= args.size()) return fail(a + " needs a value");
        // Advancing i consumes the value, whatever it looks like: "--script --headless" takes
        // "--headless" as the script name.
        const std::string& v = args[++i];
        if (v.empty()) return fail(a + " needs a value");
        if (a == "--script") {
            out.script = v;
        } else if (a == "--data-dir") {
            out.dataDir = v;
        } else if (a == "--assets") {
            out.assetsDir = v;
        } else if (a == "--settings") {
            out.settings = v;
        } else if (a == "--shots") {
            out.shotsDir = v;
        } else if (a == "--seed") {
            if (!Number(std::string_view(v), out.seed)) return fail("--seed wants a whole number, not \"" + v + "\"");
        } else if (a == "--size") {
            size_t x = v.find('x');
            // The split is at the first x and both parts must be whole numbers, so "540x960x2"
            // fails on "960x2".
            if (x == std::string::npos || !Number(std::string_view(v).substr(0, x), out.width) ||
                !Number(std::string_view(v).substr(x + 1), out.height) || out.width < 16 || out.height < 16 ||
                out.width > 8192 || out.height > 8192)
                return fail("--size wants WxH between 16 and 8192, not \"" + v + "\"");
        } else if (a == "--date") {
            auto t = ParseDateTime(v);
            if (!t) return fail("--date wants \"YYYY-MM-DD HH:MM:SS\", not \"" + v + "\"");
            out.date = *t;
        }
    }
    // Help and version requests are exempt, so they work beside --headless without a script.
    if (out.headless && out.script.empty() && !out.help && !out.version) return fail("--headless needs --script");
    return true;
}

}  // namespace ws
