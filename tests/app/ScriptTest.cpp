/*
 * Takes script text through ParseScript into a list of commands, single target strings through
 * ParseTarget, and files on disk through LoadScript. Good input is compared field by field with
 * the parsed result. Bad input must return false and leave a message that starts with the file
 * name, followed by the line number when a line of the script is at fault. The error pointer may
 * be null, which some of the calls rely on.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "app/Script.h"

namespace ws {
namespace {

using Op = ScriptCommand::Op;
using Kind = ScriptTarget::Kind;

TEST(ScriptParse, ReadsEveryCommand) {
    const char* text = R"(# a visit
wait 1.5
frames 3
tap Canvas/ToolPanel/ScissorBtn   # trailing comment
press PlayBtn
move @540,960
drag world:1.5,-2 0.5
release
hold #SelectionObj.CharClick(4) 2
key back
shot step1.png
dump "with space.json"
expect scene 1.Mainmenu
expect active Canvas/Panel
expect inactive Lock
expect text Score "Total: 12"
expect pref int Coins 30
expect pref float Volume 0.5
expect pref string Name "Kit \"the\" cat"
expect log "NextGO"
open Gallery.Characters
quit
)";
    Script s;
    std::string err;
    ASSERT_TRUE(ParseScript(text, "v.script", s, &err)) << err;
    // Listed in the order of the text. The three "expect pref" lines share one op and differ only
    // in prefType, hence ExpectPref three times in a row.
    const Op ops[] = {Op::Wait,      Op::Frames,      Op::Tap,         Op::Press,          Op::Move,
                      Op::Drag,      Op::Release,     Op::Hold,        Op::KeyBack,        Op::Shot,
                      Op::Dump,      Op::ExpectScene, Op::ExpectActive, Op::ExpectInactive, Op::ExpectText,
                      Op::ExpectPref, Op::ExpectPref, Op::ExpectPref,  Op::ExpectLog,      Op::Open,
                      Op::Quit};
    // This has to stop the test on failure: the checks below index up to c[20] and would read past
    // the end of a shorter list.
    ASSERT_EQ(s.commands.size(), std::size(ops));
    for (size_t i = 0; i < std::size(ops); ++i) EXPECT_EQ(s.commands[i].op, ops[i]) << "command " << i;

    const auto& c = s.commands;
    EXPECT_EQ(c[0].line, 2);  // line 1 is the comment
    EXPECT_DOUBLE_EQ(c[0].seconds, 1.5);
    EXPECT_EQ(c[1].frames, 3);
    // The slashes make this target a path, while the bare word PlayBtn in c[3] is taken as a name.
    EXPECT_EQ(c[2].target.kind, Kind::Path);
    // The trailing comment and the blanks before it must not become part of the target.
    EXPECT_EQ(c[2].target.text, "Canvas/ToolPanel/ScissorBtn");
    EXPECT_EQ(c[3].target.kind, Kind::Name);
    EXPECT_EQ(c[4].target.kind, Kind::CanvasPoint);
    EXPECT_FLOAT_EQ(c[4].target.point.y, 960);
    EXPECT_EQ(c[5].target.kind, Kind::WorldPoint);
    EXPECT_FLOAT_EQ(c[5].target.point.y, -2);
    EXPECT_DOUBLE_EQ(c[5].seconds, 0.5);
    EXPECT_EQ(c[7].target.kind, Kind::Operation);
    // "#SelectionObj.CharClick(4)" is split up: the '#' is dropped, the part before the
    // parenthesis is the operation and 4 becomes the argument.
    EXPECT_EQ(c[7].target.operation, "SelectionObj.CharClick");
    EXPECT_EQ(c[7].target.argument, 4);
    // Quotes keep the blank inside one argument and are not part of the stored text.
    EXPECT_EQ(c[10].text, "with space.json");
    EXPECT_EQ(c[11].text, "1.Mainmenu");
    EXPECT_EQ(c[14].text, "Total: 12");
    // For a pref check, text holds the key and value holds the expected value as written, so 30 is
    // compared as a string here.
    EXPECT_EQ(c[15].prefType, ScriptCommand::PrefType::Int);
    EXPECT_EQ(c[15].text, "Coins");
    EXPECT_EQ(c[15].value, "30");
    // Inside quotes, \" stands for a plain quote and does not end the argument.
    EXPECT_EQ(c[17].value, "Kit \"the\" cat");
    EXPECT_EQ(c[19].text, "Gallery.Characters");
    EXPECT_EQ(c[20].line, 22);
}

TEST(ScriptParse, OperationTargetsWithoutArgumentMatchAny) {
    ScriptTarget t;
    std::string why;
    ASSERT_TRUE(ParseTarget("#SplashObj.NextGO", t, &why)) << why;
    EXPECT_EQ(t.operation, "SplashObj.NextGO");
    // Without parentheses the argument stays unset instead of becoming 0, which keeps "any
    // argument" apart from "argument 0".
    EXPECT_FALSE(t.argument.has_value());
    ASSERT_TRUE(ParseTarget("#A.B(-2)", t, &why)) << why;
    EXPECT_EQ(t.argument, -2);
}

TEST(ScriptParse, MalformedLinesNameFileAndLine) {
    struct Case {
        const char* line;
        const char* mentions;
    };
    // Several cases sit just beyond a limit. 216001 is readable but over the frame limit, while
    // 99999999999 does not fit a 32-bit int and is reported as a bad count. 2147483648 is one more
    // than the largest 32-bit int, and 1e39 is above the largest float, about 3.4e38. "nan" is
    // refused by name because many number parsers accept it.
    const Case cases[] = {
        {"jump Canvas", "unknown command \"jump\""},
        {"wait", "takes 1 argument"},
        {"wait soon", "bad number of seconds"},
        {"wait -1", "bad number of seconds"},
        {"wait nan", "bad number of seconds"},
        {"frames 2.5", "bad frame count"},
        {"tap", "takes 1 argument"},
        {"tap a b", "takes 1 argument"},
        {"drag Btn", "takes 2 arguments"},
        {"drag Btn fast", "bad number of seconds"},
        {"tap @10", "bad canvas point"},
        {"tap @x,2", "bad canvas point"},
        {"tap world:1;2", "bad world point"},
        {"tap #NoDot", "bad operation"},
        {"tap #A.B(x)", "bad operation argument"},
        {"tap #A.B(1", "bad operation argument"},
        {"tap a//b", "bad object path"},
        {"key home", "unknown key"},
        {"open", "takes 1 argument"},
        {"open \"\"", "empty scene name"},
        {"expect", "needs what to check"},
        {"expect colour Btn", "unknown check"},
        {"expect text Score Total", "missing quotes"},
        {"expect text Score \"Total", "missing closing quote"},
        {"expect log NextGO", "missing quotes"},
        {"expect pref bool K 1", "bad pref type"},
        {"expect pref int K 1.5", "bad int value"},
        {"expect pref float K x", "bad float value"},
        {"expect pref int K", "takes 3 arguments"},
        {"\"tap\" Btn", "must start with a command"},
        {"shot \"a\"b", "followed by a blank"},
        // Unbounded durations would play for ever; numbers no store value can hold fail here.
        {"wait 1e308", "at most 3600 seconds"},
        {"wait 2147483648", "at most 3600 seconds"},
        {"hold Btn 1e308", "at most 3600 seconds"},
        {"drag Btn 3600.5", "at most 3600 seconds"},
        {"frames 216001", "at most 216000 frames"},
        {"frames 99999999999", "bad frame count"},
        {"expect pref float K 1e39", "bad float value"},
        {"expect pref int K 2147483648", "bad int value"},
    };
    for (const Case& c : cases) {
        Script s;
        std::string err;
        const std::string text = std::string("wait 0\n# fine so far\n") + c.line + "\nquit\n";
        EXPECT_FALSE(ParseScript(text, "bad.script", s, &err)) << c.line;
        // rfind with start 0 can only match at the very beginning, so this is a test of the
        // prefix.
        EXPECT_EQ(err.rfind("bad.script:3: ", 0), 0u) << c.line << " -> " << err;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << c.line << " -> " << err;
    }
}

TEST(ScriptParse, NumbersAreParsedOnceAtTheirLimits) {
    Script s;
    // The limits themselves are allowed: 3600 seconds and 216000 frames pass here, while 3600.5
    // and 216001 fail above.
    ASSERT_TRUE(ParseScript("wait 3600\nframes 216000\nexpect pref float K 1e-320\nexpect pref int K -2147483648\n",
                            "n.script", s, nullptr));
    EXPECT_EQ(s.commands[0].seconds, 3600.0);
    EXPECT_EQ(s.commands[1].frames, 216000);
    // A float would turn 1e-320 into 0, so this holds only if the number is kept as a double and a
    // tiny value is not refused as out of range.
    EXPECT_EQ(s.commands[2].number, 1e-320);
    EXPECT_EQ(s.commands[3].number, -2147483648.0);
}

TEST(ScriptLoad, OnlyASmallRegularFile) {
    const std::string dir = ::testing::TempDir() + "/script-load";
    std::filesystem::create_directories(dir);
    const std::string big = dir + "/big.script";
    {
        // The enclosing block closes the stream, so the whole file is written out before
        // LoadScript looks at it.
        std::ofstream out(big);
        // Each line written is 9 bytes while n grows by 8, so the file ends up larger than the
        // limit. With a limit of 1 MiB that is 131073 lines, or 1179657 bytes.
        for (size_t n = 0; n <= kScriptMaxBytes; n += 8) out << "frames 1\n";
    }
    struct Case {
        std::string file;
        const char* mentions;
    };
    // /dev/zero never ends, so the kind of file has to be checked before its content is read.
    const Case cases[] = {
        {dir + "/absent.script", "no such file"},
        {dir, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {big, "larger than 1 MiB"},
    };
    for (const Case& c : cases) {
        Script s;
        std::string err;
        EXPECT_FALSE(LoadScript(c.file, s, &err)) << c.file;
        // These errors carry no line number, because the file is refused as a whole.
        EXPECT_EQ(err.rfind(c.file + ": ", 0), 0u) << err;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << c.file << " -> " << err;
    }
}

TEST(ScriptParse, CommentsAndBlankLinesAreSkipped) {
    Script s;
    ASSERT_TRUE(ParseScript("\n   \n# only a comment\n\t# indented\nframes 1 # done\r\n", "c.script", s, nullptr));
    ASSERT_EQ(s.commands.size(), 1u);
    EXPECT_EQ(s.commands[0].line, 5);
}

}  // namespace
}  // namespace ws
