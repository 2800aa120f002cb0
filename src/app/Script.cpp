/*
 * Turns the text of a test script into a list of commands, checking its form before anything is
 * played. LoadScript reads the file and hands the text to ParseScript, which goes line by line:
 * Tokenize splits a line into words, ParseCommand matches them to a command, and ParseTarget reads
 * the words that say what to act on. The helpers report a failure by returning false with a
 * reason, and ParseScript puts the file name and line number in front of it. The first bad line
 * ends the parse. Whether a named object or scene exists is not checked here.
 */
#include "app/Script.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/NumberText.h"

namespace ws {
namespace {

// The quotes are stripped from the text, so the flag is what lets ParseCommand insist on them for
// expected texts and refuse them for seconds and for int or float values.
struct Token {
    std::string text;
    bool quoted = false;
};

// Splits a line into words and "quoted texts" (with \" and \\ escapes). A '#' at the start of a
// word followed by a blank, or alone, starts a comment, so "#Class.Operation" stays a target.
bool Tokenize(const std::string& line, std::vector<Token>& out, std::string* why) {
    size_t i = 0, n = line.size();
    // '\r' counts as blank because LoadScript reads in binary mode and getline leaves it at the
    // end of a CRLF line.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (i < n) {
        while (i < n && blank(line[i])) ++i;
        if (i >= n) break;
        // As the first word of a line, '#' starts a comment whatever follows, since a line cannot
        // begin with a target. Later on it needs the blank: "tap #Shop.Open # buy" gives the two
        // tokens "tap" and "#Shop.Open".
        if (line[i] == '#' && (out.empty() || i + 1 >= n || blank(line[i + 1]))) break;
        Token t;
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < n && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                t.text.push_back(c);
            }
            if (!closed) {
                *why = "missing closing quote";
                return false;
            }
            // Refuses "a"b instead of splitting it in two. The reverse, a"b, is one plain word,
            // because quotes matter only at the start of a token.
            if (i < n && !blank(line[i])) {
                *why = "a quoted text must be followed by a blank";
                return false;
            }
        } else {
            while (i < n && !blank(line[i])) t.text.push_back(line[i++]);
        }
        out.push_back(std::move(t));
    }
    return true;
}

// Infinity and NaN are refused here because range checks would not catch NaN: it compares false
// with both the lower and the upper limit.
bool ToDouble(const std::string& s, double& v) { return ParseDouble(s, v) && std::isfinite(v); }

// The whole text must be the number, so "12px", an empty text, a leading '+' and a value too large
// for int all fail.
bool ToInt(const std::string& s, int& v) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, v);
    return r.ec == std::errc() && r.ptr == end;
}

// p is written only when both halves are good. The point must be one word: "@540, 960" with a
// blank is already two tokens.
bool ToPoint(const std::string& s, Vec2& p) {
    size_t comma = s.find(',');
    if (comma == std::string::npos) return false;
    double x = 0, y = 0;
    if (!ToDouble(s.substr(0, comma), x) || !ToDouble(s.substr(comma + 1), y)) return false;
    p = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

}  // namespace

// The prefix decides the kind, tested in this order: "@540,960" is a canvas point, "world:1,2" a
// world point, "#Shop.Buy" an operation, "Shop/Buy" a path and "Buy" a name. out is reset first
// and may be partly filled on failure. why must not be null.
bool ParseTarget(const std::string& token, ScriptTarget& out, std::string* why) {
    out = {};
    out.text = token;
    if (token.empty()) {
        *why = "empty target";
        return false;
    }
    if (token[0] == '@') {
        out.kind = ScriptTarget::Kind::CanvasPoint;
        if (!ToPoint(token.substr(1), out.point)) {
            *why = "bad canvas point \"" + token + "\" (want @X,Y)";
            return false;
        }
        return true;
    }
    if (token.rfind("world:", 0) == 0) {
        out.kind = ScriptTarget::Kind::WorldPoint;
        if (!ToPoint(token.substr(6), out.point)) {
            *why = "bad world point \"" + token + "\" (want world:X,Y)";
            return false;
        }
        return true;
    }
    if (token[0] == '#') {
        out.kind = ScriptTarget::Kind::Operation;
        std::string op = token.substr(1);
        if (size_t open = op.find('('); open != std::string::npos) {
            int arg = 0;
            // For "#Shop.Buy(3)" op is "Shop.Buy(3)" and open is 8, so one character, "3", is read
            // and the resize leaves "Shop.Buy". The test for ')' comes first because it guarantees
            // that the length size - open - 2 does not drop below zero. Empty brackets fail in
            // ToInt.
            if (op.back() != ')' || !ToInt(op.substr(open + 1, op.size() - open - 2), arg)) {
                *why = "bad operation argument in \"" + token + "\" (want #Class.Operation(N))";
                return false;
            }
            out.argument = arg;
            op.resize(open);
        }
        size_t dot = op.find('.');
        // There must be text on both sides of the first dot, so "#Shop", "#.Buy" and "#Shop." are
        // refused.
        if (dot == std::string::npos || dot == 0 || dot + 1 == op.size()) {
            *why = "bad operation \"" + token + "\" (want #Class.Operation)";
            return false;
        }
        out.operation = op;
        return true;
    }
    if (token.find('/') != std::string::npos) {
        out.kind = ScriptTarget::Kind::Path;
        // These three tests refuse a path with an empty part.
        if (token.front() == '/' || token.back() == '/' || token.find("//") != std::string::npos) {
            *why = "bad object path \"" + token + "\"";
            return false;
        }
        return true;
    }
    // Whatever is left is taken as a name, including a quoted one with blanks in it.
    out.kind = ScriptTarget::Kind::Name;
    return true;
}

namespace {

using Op = ScriptCommand::Op;

// One line's tokens to a command; false with the reason.
bool ParseCommand(const std::vector<Token>& t, ScriptCommand& c, std::string* why) {
    // t must hold at least one token; ParseScript skips lines that have none. The small checkers
    // below fill in c or set the reason and return false, so a command can be written as a chain
    // of && that stops at the first failure.
    const std::string& word = t[0].text;
    auto args = [&](size_t n) {
        if (t.size() == n + 1) return true;
        *why = "\"" + word + "\" takes " + std::to_string(n) + (n == 1 ? " argument" : " arguments");
        return false;
    };
    auto seconds = [&](const Token& tok) {
        if (tok.quoted || !ToDouble(tok.text, c.seconds) || c.seconds < 0) {
            *why = "bad number of seconds \"" + tok.text + "\"";
            return false;
        }
        // The limit is spelled out in the message, so it has to change together with
        // kScriptMaxSeconds; the frame limit below works the same way.
        if (c.seconds > kScriptMaxSeconds) {
            *why = "at most 3600 seconds, not \"" + tok.text + "\"";
            return false;
        }
        return true;
    };
    auto target = [&](const Token& tok) { return ParseTarget(tok.text, c.target, why); };
    auto quoted = [&](const Token& tok) {
        if (!tok.quoted) {
            *why = "missing quotes around \"" + tok.text + "\"";
            return false;
        }
        c.text = tok.text;
        return true;
    };

    // The comma stores the op and then yields the result of args. args has to stand to the left of
    // t[1]: for a bare "wait" it returns false, and the missing token is not read.
    if (word == "wait") return (c.op = Op::Wait, args(1)) && seconds(t[1]);
    if (word == "frames") {
        c.op = Op::Frames;
        if (!args(1)) return false;
        if (!ToInt(t[1].text, c.frames) || c.frames < 0) {
            *why = "bad frame count \"" + t[1].text + "\"";
            return false;
        }
        if (c.frames > kScriptMaxFrames) {
            *why = "at most 216000 frames, not \"" + t[1].text + "\"";
            return false;
        }
        return true;
    }
    if (word == "tap") return (c.op = Op::Tap, args(1)) && target(t[1]);
    if (word == "press") return (c.op = Op::Press, args(1)) && target(t[1]);
    if (word == "move") return (c.op = Op::Move, args(1)) && target(t[1]);
    if (word == "drag") return (c.op = Op::Drag, args(2)) && target(t[1]) && seconds(t[2]);
    if (word == "hold") return (c.op = Op::Hold, args(2)) && target(t[1]) && seconds(t[2]);
    if (word == "release") return (c.op = Op::Release, args(0));
    if (word == "quit") return (c.op = Op::Quit, args(0));
    if (word == "open") {
        c.op = Op::Open;
        if (!args(1)) return false;
        c.text = t[1].text;
        // Quotes are optional for the name, and "" is a token with empty text that passes the
        // count, hence this test. The file name of shot and dump is tested for the same reason.
        if (c.text.empty()) return (*why = "empty scene name", false);
        return true;
    }
    if (word == "key") {
        c.op = Op::KeyBack;
        if (!args(1)) return false;
        if (t[1].text != "back") {
            *why = "unknown key \"" + t[1].text + "\" (only \"back\")";
            return false;
        }
        return true;
    }
    if (word == "shot" || word == "dump") {
        c.op = word == "shot" ? Op::Shot : Op::Dump;
        if (!args(1)) return false;
        c.text = t[1].text;
        if (c.text.empty()) {
            *why = "empty file name";
            return false;
        }
        return true;
    }
    // The other commands have returned by now, so the rest deals with "expect" alone. The size
    // test below it must come before t[1] is read.
    if (word != "expect") {
        *why = "unknown command \"" + word + "\"";
        return false;
    }
    if (t.size() < 2) {
        *why = "\"expect\" needs what to check: scene, active, inactive, text, pref or log";
        return false;
    }
    const std::string& what = t[1].text;
    auto expectArgs = [&](size_t n) {
        // n counts what follows the two leading words: expect text Title "Hello" has four tokens,
        // so n is 2.
        if (t.size() == n + 2) return true;
        *why = "\"expect " + what + "\" takes " + std::to_string(n) + (n == 1 ? " argument" : " arguments");
        return false;
    };
    if (what == "scene") {
        c.op = Op::ExpectScene;
        if (!expectArgs(1)) return false;
        c.text = t[2].text;
        return true;
    }
    if (what == "active") return (c.op = Op::ExpectActive, expectArgs(1)) && target(t[2]);
    if (what == "inactive") return (c.op = Op::ExpectInactive, expectArgs(1)) && target(t[2]);
    // The expected text must be in quotes, and "" is allowed as an empty text.
    if (what == "text") return (c.op = Op::ExpectText, expectArgs(2)) && target(t[2]) && quoted(t[3]);
    if (what == "log") return (c.op = Op::ExpectLog, expectArgs(1)) && quoted(t[2]);
    if (what == "pref") {
        c.op = Op::ExpectPref;
        if (!expectArgs(3)) return false;
        // "expect pref int coins 5" gives the type int, the key "coins" in text, "5" in value and
        // 5 in number. For a string the value may be quoted or bare, and number is not set.
        const std::string& type = t[2].text;
        c.text = t[3].text;
        c.value = t[4].text;
        if (type == "int") {
            int v = 0;
            c.prefType = ScriptCommand::PrefType::Int;
            if (t[4].quoted || !ToInt(c.value, v)) return (*why = "bad int value \"" + c.value + "\"", false);
            c.number = v;
        } else if (type == "float") {
            double v = 0;
            c.prefType = ScriptCommand::PrefType::Float;
            // The store holds 32-bit floats: a value no float can hold is an error now, not later.
            if (t[4].quoted || !ToDouble(c.value, v) || std::fabs(v) > FLT_MAX)
                return (*why = "bad float value \"" + c.value + "\"", false);
            c.number = v;
        } else if (type == "string") {
            c.prefType = ScriptCommand::PrefType::String;
        } else {
            *why = "bad pref type \"" + type + "\" (int, float or string)";
            return false;
        }
        return true;
    }
    *why = "unknown check \"expect " + what + "\"";
    return false;
}

}  // namespace

// Commands read before a bad line stay in out, so a caller must go by the result. error may be
// null, but the helpers get a local string and can write their reason without a test.
bool ParseScript(const std::string& text, const std::string& file, Script& out, std::string* error) {
    out.file = file;
    out.commands.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before empty and comment lines are skipped, so the number matches the line in
        // the file, starting at 1.
        ++number;
        std::vector<Token> tokens;
        std::string why;
        bool ok = Tokenize(line, tokens, &why);
        if (ok && tokens.empty()) continue;
        ScriptCommand c;
        c.line = number;
        if (ok && tokens[0].quoted) {
            why = "a line must start with a command";
            ok = false;
        }
        if (ok) ok = ParseCommand(tokens, c, &why);
        if (!ok) {
            if (error) *error = file + ":" + std::to_string(number) + ": " + why;
            return false;
        }
        out.commands.push_back(std::move(c));
    }
    return true;
}

bool LoadScript(const std::string& file, Script& out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = file + ": " + why;
        return false;
    };
    std::error_code ec;
    // The kind of file is checked before opening, because opening a pipe could block and a
    // directory may fail only when read. status follows symbolic links, so a link to a regular
    // file is accepted.
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) return fail("cannot read the script (no such file)");
    if (!std::filesystem::is_regular_file(status)) return fail("cannot read the script (not a regular file)");
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot read the script");
    // One byte more than the limit is asked for, so a file of exactly kScriptMaxBytes passes and a
    // longer one is noticed without reading it all. A shorter file sets the eof and fail bits,
    // which is normal here; only bad() means a read error, and gcount gives the real length. An
    // empty file is a script with no commands.
    std::string text(kScriptMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return fail("cannot read the script");
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kScriptMaxBytes) return fail("the script is larger than 1 MiB");
    return ParseScript(text, file, out, error);
}

}  // namespace ws
