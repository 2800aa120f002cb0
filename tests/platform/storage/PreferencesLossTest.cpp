// A store that cannot keep what it is given: a file it may not write, a file or folder removed
// while the game runs, a folder that cannot be made again for a while.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "StorageTestUtil.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

// Runs `body` in a child without root's right to write anything (root ignores file modes).
// Returns the child's status: 0 passed, 77 could not drop the right, anything else failed.
int WithoutRoot(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(77);
        ::_exit(body());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(PreferencesLoss, ReadOnlyFileIsRefusedWithAMessage) {
    test::TempFolder dir;
    const std::string file = dir / "preferences.sqlite3";
    {
        Preferences p;
        ASSERT_TRUE(p.Open(file));
        p.SetInt("Firs", 1);
        p.Close();
    }
    // The folder takes new files; only the store itself is read-only.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    const int status = WithoutRoot([&] {
        Preferences p;
        std::string error;
        if (p.Open(file, &error)) {
            std::fprintf(stderr, "a read-only store was opened\n");
            return 1;
        }
        if (error.find(file) == std::string::npos || error.find("read-only") == std::string::npos) {
            std::fprintf(stderr, "unclear error: %s\n", error.c_str());
            return 2;
        }
        return 0;
    });
    if (status == 77) GTEST_SKIP() << "cannot leave root here";
    EXPECT_EQ(status, 0);
    ::chmod(file.c_str(), 0644);
    Preferences again;
    ASSERT_TRUE(again.Open(file));
    EXPECT_EQ(again.GetInt("Firs"), 1) << "the refused file is left as it was";
}

// Something removes the store (or the whole data folder) while the game runs: the next commit
// makes them again and saves everything in memory, not only the values set since.
TEST(PreferencesLoss, VanishedFileOrFolderIsMadeAgainWithEverything) {
    struct Case {
        const char* what;
        std::function<void(const std::string& folder)> remove;
    } const cases[] = {
        {"the file", [](const std::string& folder) { fs::remove(folder + "/preferences.sqlite3"); }},
        {"the file and its journal",
         [](const std::string& folder) {
             for (const char* f : {"/preferences.sqlite3", "/preferences.sqlite3-wal", "/preferences.sqlite3-shm"})
                 fs::remove(folder + f);
         }},
        {"the data folder", [](const std::string& folder) { fs::remove_all(folder); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder dir;
        const std::string folder = dir / "data";
        ASSERT_TRUE(Files::CreateDirs(folder));
        const std::string file = folder + "/preferences.sqlite3";
        Preferences prefs;
        ASSERT_TRUE(prefs.Open(file));
        prefs.SetInt("Firs", 1);
        prefs.SetFloat("All Tools", 30);
        ASSERT_TRUE(prefs.Commit());

        c.remove(folder);
        test::LogCapture errors(LogType::Error);
        prefs.SetFloat("All Tools", 40);
        EXPECT_TRUE(prefs.Commit());
        prefs.SetString("StartDate", "7");
        EXPECT_TRUE(prefs.Commit());
        EXPECT_EQ(errors.lines.size(), 1u) << "one line for the loss";

        Preferences reader;
        ASSERT_TRUE(reader.Open(file));
        EXPECT_EQ(reader.GetInt("Firs"), 1);
        EXPECT_EQ(reader.GetFloat("All Tools"), 40);
        EXPECT_EQ(reader.GetString("StartDate"), "7");
    }
}

// While the folder cannot be made (a file stands in its place), commits fail, say so once and
// keep everything; once it can, the next commit saves it all.
TEST(PreferencesLoss, FolderThatCannotBeMadeYetKeepsEverythingForLater) {
    test::TempFolder dir;
    const std::string folder = dir / "data";
    ASSERT_TRUE(Files::CreateDirs(folder));
    const std::string file = folder + "/preferences.sqlite3";
    Preferences prefs;
    ASSERT_TRUE(prefs.Open(file));
    prefs.SetInt("Bronze", 2);
    ASSERT_TRUE(prefs.Commit());

    fs::remove_all(folder);
    ASSERT_TRUE(Files::Write(folder, "in the way"));
    test::LogCapture errors(LogType::Error);
    prefs.SetInt("Bronze", 3);
    EXPECT_FALSE(prefs.Commit());
    prefs.SetInt("rateus", 1);
    EXPECT_FALSE(prefs.Commit());
    EXPECT_FALSE(prefs.Commit());
    EXPECT_LE(errors.lines.size(), 2u) << "said once, not every frame";
    EXPECT_EQ(prefs.GetInt("Bronze"), 3);
    EXPECT_EQ(prefs.PendingCount(), 2u);

    fs::remove(folder);
    EXPECT_TRUE(prefs.Commit());
    EXPECT_EQ(prefs.PendingCount(), 0u);
    prefs.Close();
    Preferences reader;
    ASSERT_TRUE(reader.Open(file));
    EXPECT_EQ(reader.GetInt("Bronze"), 3);
    EXPECT_EQ(reader.GetInt("rateus"), 1);
}

}  // namespace
}  // namespace ws
