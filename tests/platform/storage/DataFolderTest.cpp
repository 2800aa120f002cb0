/*
 * Checks where the game keeps its data and the file operations beneath that. DefaultPath picks the
 * folder from the environment, Prepare creates it and proves it can be written, and PathOf maps
 * relative names to paths under the root given to SetRoot. The Files tests then cover whole-file
 * reads, writes that either replace a file or leave it alone, and deletion. Environment variables
 * and the root are shared by the whole process, so the tests that change them put them back.
 */
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "StorageTestUtil.h"
#include "platform/storage/DataFolder.h"

namespace ws {
namespace {

// Sets or clears an environment variable for one scope.
class EnvVar {
public:
    // The name is kept as a pointer and must outlive the object, which string literals do. The old
    // value is copied, because setenv may invalidate what getenv returned.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        // Null removes the variable while an empty string sets it to empty; the path test needs
        // both cases.
        if (value) ::setenv(name, value, 1); else ::unsetenv(name);
    }
    ~EnvVar() {
        if (old_) ::setenv(name_, old_->c_str(), 1); else ::unsetenv(name_);
    }

private:
    const char* name_;
    // Empty when the variable was not set before, so that the destructor unsets it instead of
    // leaving an empty value.
    std::optional<std::string> old_;
};

// XDG_DATA_HOME counts only when it is an absolute path. Unset, empty and relative values all fall
// back to .local/share under HOME.
TEST(DataFolder, DefaultPathFollowsXdgThenHome) {
    struct Case { const char* xdg; const char* home; const char* expected; };
    const Case cases[] = {
        {"/xdg/data", "/home/kid", "/xdg/data/whisker-salon"},
        {nullptr, "/home/kid", "/home/kid/.local/share/whisker-salon"},
        {"", "/home/kid", "/home/kid/.local/share/whisker-salon"},
        {"relative/data", "/home/kid", "/home/kid/.local/share/whisker-salon"},
    };
    for (const auto& c : cases) {
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        EXPECT_EQ(DataFolder::DefaultPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(DataFolder, PrepareCreatesNestedFolders) {
    test::TempFolder dir;
    const std::string root = dir / "a/b/whisker-salon";
    std::string error;
    ASSERT_TRUE(DataFolder::Prepare(root, &error)) << error;
    EXPECT_TRUE(Files::DirExists(root));
    EXPECT_TRUE(DataFolder::Prepare(root, &error)) << "second time, folder already there";
    EXPECT_TRUE(std::filesystem::is_empty(root)) << "the write probe must not be left behind";
}

TEST(DataFolder, PrepareRejectsUnusableFolderWithOneMessage) {
    test::TempFolder dir;
    ASSERT_TRUE(Files::Write(dir / "file", "x"));
    // A plain file in the folder's place, a folder below a plain file, and no path at all.
    const std::string cases[] = {dir / "file", dir / "file/sub", ""};
    for (const auto& root : cases) {
        std::string error;
        EXPECT_FALSE(DataFolder::Prepare(root, &error)) << root;
        EXPECT_NE(error.find("data folder " + root), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    EXPECT_EQ(Files::Read(dir / "file"), "x");
}

// The message names the call that failed, not what a later look-up found (even root cannot
// make folders in /sys).
TEST(DataFolder, PrepareNamesTheRealCause) {
    // Without sysfs, /sys could be an ordinary folder where Prepare might succeed, so the test
    // would prove nothing.
    if (!Files::DirExists("/sys/kernel")) GTEST_SKIP() << "no sysfs here";
    std::string error;
    EXPECT_FALSE(DataFolder::Prepare("/sys/whisker-salon-test/data", &error));
    EXPECT_NE(error.find("Operation not permitted"), std::string::npos) << error;
}

TEST(DataFolder, PrepareRejectsReadOnlyFolder) {
    // Permission bits do not stop root, so the refusal expected below would not happen.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    test::TempFolder dir;
    // Mode 0500 lets the owner list and enter the folder but not create files in it.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0500), 0);
    std::string error;
    EXPECT_FALSE(DataFolder::Prepare(dir.Path(), &error));
    EXPECT_NE(error.find("not writable"), std::string::npos) << error;
}

// Any component that is exactly ".." is refused, even in "a/..", which would only lead back to the
// root. Dots inside a longer name, as in "..hidden", are ordinary characters. Empty and "."
// components disappear, so "./a//b/" becomes a/b. The string with a NUL is given its length, since
// it would otherwise end after the first letter.
TEST(DataFolder, PathOfStaysInsideTheFolder) {
    DataFolder::SetRoot("/data/ws/");
    struct Case { std::string_view relative; const char* expected; };
    const Case cases[] = {
        {"preferences.sqlite3", "/data/ws/preferences.sqlite3"},
        {"Larkfield/shot_1.png", "/data/ws/Larkfield/shot_1.png"},
        {"./a//b/", "/data/ws/a/b"},
        {"", "/data/ws"},
        {"..", ""},
        {"../other", ""},
        {"a/../../etc/passwd", ""},
        {"a/..", ""},
        {"/etc/passwd", ""},
        {"//etc", ""},
        {std::string_view("a\0b", 3), ""},
        {"..hidden", "/data/ws/..hidden"},
        {"a..b/c...", "/data/ws/a..b/c..."},
    };
    for (const auto& c : cases) EXPECT_EQ(DataFolder::PathOf(c.relative), c.expected) << c.relative;
    // Clears the shared root so that no later test works with /data/ws.
    DataFolder::SetRoot("");
    EXPECT_EQ(DataFolder::PathOf("x"), "") << "no folder set yet";
}

// GoogleTest builds a new fixture for every test, so each one starts with its own folder.
class FilesTest : public ::testing::Test {
protected:
    test::TempFolder dir;
};

TEST_F(FilesTest, WriteThenReadGivesTheSameBytes) {
    // Covers an empty file, bytes that text handling would cut or alter (NUL, 0xff, line ends),
    // and one megabyte. All go to the same name, so each write after the first also replaces a
    // file.
    const std::string contents[] = {"", "hello", std::string("\0\x01\xff\n\r", 5), std::string(1 << 20, 'z')};
    for (const auto& bytes : contents) {
        std::string error;
        ASSERT_TRUE(Files::Write(dir / "f.bin", bytes, &error)) << error;
        EXPECT_EQ(Files::Read(dir / "f.bin"), bytes);
    }
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"f.bin"}) << "no temporary files left";
}

TEST_F(FilesTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    ASSERT_TRUE(Files::Write(dir / "keep.json", "old"));
    ASSERT_TRUE(Files::CreateDirs(dir / "busy/inner"));
    struct Case { std::string path; };
    // In turn: a folder that is not empty, a missing parent, a parent that is a plain file, no
    // path, and a name ending in a slash.
    const Case cases[] = {{dir / "busy"}, {dir / "missing/x.json"}, {dir / "keep.json/x"}, {""}, {dir / "slash/"}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Files::Write(c.path, "new", &error)) << c.path;
        EXPECT_FALSE(error.empty()) << c.path;
    }
    EXPECT_EQ(Files::Read(dir / "keep.json"), "old");
    EXPECT_TRUE(Files::DirExists(dir / "busy/inner"));
    // The exact listing also shows that the failed writes created neither "missing" nor "slash".
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"busy", "keep.json"}));
}

TEST_F(FilesTest, ExistsReadAndDeleteTellFilesFromFolders) {
    ASSERT_TRUE(Files::Write(dir / "a.txt", "a"));
    ASSERT_TRUE(Files::CreateDirs(dir / "d"));
    EXPECT_TRUE(Files::Exists(dir / "a.txt"));
    EXPECT_FALSE(Files::DirExists(dir / "a.txt"));
    EXPECT_FALSE(Files::Exists(dir / "d"));
    EXPECT_TRUE(Files::DirExists(dir / "d"));
    EXPECT_FALSE(Files::Exists(dir / "none"));
    EXPECT_EQ(Files::Read(dir / "none"), std::nullopt);
    EXPECT_EQ(Files::Read(dir / "d"), std::nullopt);
    EXPECT_EQ(Files::Read("/dev/zero"), std::nullopt) << "devices are not files";
    const std::string fifo = dir / "pipe";
    // Opening a pipe that has no writer normally blocks, so Read has to recognise it without
    // waiting for data.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(Files::Read(fifo), std::nullopt) << "a pipe neither blocks nor is read";
    ASSERT_TRUE(Files::Write(dir / "big", std::string(100, 'x')));
    // The second argument is the largest size accepted. A file of 100 bytes is refused whole at
    // 99, not cut short, and read in full at 100.
    EXPECT_EQ(Files::Read(dir / "big", 99), std::nullopt);
    EXPECT_EQ(Files::Read(dir / "big", 100)->size(), 100u);
    EXPECT_FALSE(Files::Delete(dir / "d")) << "folders are not deleted";
    EXPECT_TRUE(Files::Delete(dir / "a.txt"));
    EXPECT_FALSE(Files::Exists(dir / "a.txt"));
    EXPECT_TRUE(Files::Delete(dir / "a.txt")) << "already gone counts as deleted";
    EXPECT_FALSE(Files::CreateDirs(""));
}

TEST_F(FilesTest, WrittenFileIsReadableByOthers) {
    ASSERT_TRUE(Files::Write(dir / "shared.png", "img"));
    struct stat st {};
    ASSERT_EQ(::stat((dir / "shared.png").c_str(), &st), 0);
    // The mask leaves only the permission bits: the owner reads and writes, everyone else reads.
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

}  // namespace
}  // namespace ws
