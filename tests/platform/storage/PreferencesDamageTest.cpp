/*
 * Checks what Preferences does when its file cannot be used as it stands. A damaged or foreign
 * file is moved aside under a numbered name and an empty store takes its place, with one error
 * logged. A locked store or an unusable folder makes Open fail with a message instead, and nothing
 * is moved. The tests prepare files as raw bytes or through a separate SQLite connection, open
 * them with Preferences, and then look at the folder and the log.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "StorageTestUtil.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"

namespace ws {
namespace {

using test::RawDb;

// ASSERT_TRUE returns only from this helper; the calling test is marked as failed but runs on.
void WriteBytes(const std::string& path, const std::string& bytes) { ASSERT_TRUE(Files::Write(path, bytes)); }

// A real store with a few rows, as the game leaves it.
void MakeGoodStore(const std::string& path) {
    // 400 values of 100 bytes make at least 40000 bytes, enough to spread over many pages for the
    // cases that damage or cut the file.
    Preferences p;
    ASSERT_TRUE(p.Open(path));
    for (int i = 0; i < 400; ++i) p.SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
    p.Close();
}

// One way to spoil a file. The name becomes part of the test name, so it may hold only letters and
// digits and must be unique. The function leaves the finished file at the given path, with no
// connection to it still open.
struct DamageCase {
    const char* name;
    std::function<void(const std::string& path)> make;
};

class PreferencesDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(PreferencesDamageTest, DamagedFileIsKeptAsideAndAnEmptyStoreStarts) {
    test::TempFolder dir;
    const std::string file = dir / "preferences.sqlite3";
    GetParam().make(file);
    // Read before Open, as the reference for the copy that is set aside.
    const auto original = Files::Read(file);
    ASSERT_TRUE(original.has_value());

    // Starts after the file is made, so that only errors from Preferences are counted.
    test::LogCapture errors(LogType::Error);
    Preferences prefs;
    std::string error;
    ASSERT_TRUE(prefs.Open(file, &error)) << error;
    // One of these keys is in the stores made by MakeGoodStore and the other in the hand-made
    // tables, so neither kind of row may be carried over.
    EXPECT_FALSE(prefs.HasKey("key1"));
    EXPECT_FALSE(prefs.HasKey("Firs"));
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("preferences.sqlite3.damaged-1"), std::string::npos) << errors.lines[0];

    // The damaged bytes are kept untouched for whoever wants to look at them.
    const auto kept = Files::Read(file + ".damaged-1");
    // Compared as a bool so that a failure prints two sizes and not kilobytes of binary data.
    EXPECT_TRUE(kept == original) << "kept " << (kept ? kept->size() : 0) << " bytes of " << original->size();

    // The fresh store works and survives a restart.
    prefs.SetInt("Firs", 1);
    prefs.Close();
    ASSERT_TRUE(prefs.Open(file, &error)) << error;
    EXPECT_EQ(prefs.GetInt("Firs"), 1);
    // Still the one line from the first Open: the second found a sound store.
    EXPECT_EQ(errors.lines.size(), 1u);
    prefs.Close();
    // Preferences is closed first, so this separate connection checks the file as it was left on
    // disk.
    RawDb raw(file);
    EXPECT_EQ(raw.Column("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
}

// The cases run from files that are not SQLite at all, through valid databases with the wrong
// contents, to a real store with broken pages. The header case is 16 bytes of signature, including
// its closing NUL, and 84 bytes of 0xff, which fill the 100-byte SQLite header and nothing more.
const DamageCase kDamageCases[] = {
    {"GarbageBytes",
     [](const std::string& path) {
         std::string bytes(8192, '\0');
         uint32_t x = 12345;
         // A generator with a fixed seed, so every run gets the same bytes. The unsigned product
         // wraps by definition, and the shift keeps the top 8 bits.
         for (char& c : bytes) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
         WriteBytes(path, bytes);
     }},
    {"TextFile", [](const std::string& path) { WriteBytes(path, "Firs=1\nBronze=3\n"); }},
    {"PngFile", [](const std::string& path) { WriteBytes(path, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)); }},
    {"SqliteHeaderOnly",
     [](const std::string& path) { WriteBytes(path, std::string("SQLite format 3\0", 16) + std::string(84, '\xff')); }},
    {"WrongTable",
     [](const std::string& path) {
         RawDb raw(path);
         raw.Exec("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)");
     }},
    {"PrefsTableWithOtherColumns",
     [](const std::string& path) {
         // The table has the right name but no type column.
         RawDb raw(path);
         raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES('Firs', 1)");
     }},
    // Shapes that pass a look at the column names but fail every write, or change what one does.
    {"KeyColumnOfAnotherType",
     [](const std::string& path) {
         // SQLite accepts only integers in an INTEGER PRIMARY KEY, so storing a text key such as
         // "Firs" would fail.
         RawDb raw(path);
         raw.Exec("CREATE TABLE prefs(key INTEGER PRIMARY KEY, type TEXT NOT NULL, value NOT NULL);"
                  "INSERT INTO prefs VALUES(1, 'int', 1)");
     }},
    {"TriggerThatRaises",
     [](const std::string& path) {
         // The table itself is as it should be; only the triggers make every insert and update
         // fail.
         RawDb raw(path);
         raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), "
                  "value NOT NULL); INSERT INTO prefs VALUES('Firs', 'int', 1);"
                  "CREATE TRIGGER no BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END;"
                  "CREATE TRIGGER nope BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END");
     }},
    {"PrefsBesideOtherTables",
     [](const std::string& path) {
         // Here prefs is sound and holds a row, yet the extra table is enough for the whole file
         // to be set aside.
         RawDb raw(path);
         raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), "
                  "value NOT NULL); INSERT INTO prefs VALUES('Firs', 'int', 1); CREATE TABLE photos(name TEXT)");
     }},
    {"CorruptPages",
     [](const std::string& path) {
         MakeGoodStore(path);
         auto bytes = *Files::Read(path);
         ASSERT_GT(bytes.size(), 8192u);
         // The first 4096 bytes stay whole, so the file still begins like a real store, and from
         // there every seventh byte is overwritten. The size check above makes sure there is
         // plenty left to damage.
         for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = '\x5a';
         WriteBytes(path, bytes);
     }},
    {"Truncated",
     [](const std::string& path) {
         MakeGoodStore(path);
         auto bytes = *Files::Read(path);
         // Half of a whole number of pages plus 100 bytes never ends on a page boundary, so the
         // cut falls inside a page.
         WriteBytes(path, bytes.substr(0, bytes.size() / 2 + 100));
     }},
};

INSTANTIATE_TEST_SUITE_P(Files, PreferencesDamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PreferencesDamage, EachDamagedFileGetsItsOwnName) {
    test::TempFolder dir;
    const std::string file = dir / "preferences.sqlite3";
    for (int round = 1; round <= 3; ++round) {
        // Overwrites the fresh store that the round before left behind, so each Open meets new
        // damage.
        WriteBytes(file, "junk " + std::to_string(round));
        Preferences prefs;
        ASSERT_TRUE(prefs.Open(file));
    }
    for (int round = 1; round <= 3; ++round) {
        EXPECT_EQ(Files::Read(file + ".damaged-" + std::to_string(round)), "junk " + std::to_string(round));
    }
}

// Nothing damaged is ever deleted: past any count, the next copy still gets a name of its own.
TEST(PreferencesDamage, ManyDamagedCopiesNeverOverwriteOne) {
    test::TempFolder dir;
    const std::string file = dir / "preferences.sqlite3";
    // Takes every name up to 10000, so the next copy has to become number 10001.
    for (int n = 1; n <= 10000; ++n) WriteBytes(file + ".damaged-" + std::to_string(n), "old");
    WriteBytes(file, "junk");
    Preferences prefs;
    ASSERT_TRUE(prefs.Open(file));
    EXPECT_EQ(Files::Read(file + ".damaged-9999"), "old");
    EXPECT_EQ(Files::Read(file + ".damaged-10000"), "old");
    EXPECT_EQ(Files::Read(file + ".damaged-10001"), "junk");
}

// A store another program holds locked is waited for at the start only, then refused whole (the
// caller makes that a set-up error); once open, a lock taken later costs no frame any wait.
TEST(PreferencesDamage, AStoreLockedByAnotherProgram) {
    test::TempFolder dir;
    const std::string file = dir / "preferences.sqlite3";
    MakeGoodStore(file);
    {
        RawDb other(file);
        // BEGIN IMMEDIATE takes the write lock at once and holds it until the ROLLBACK, which also
        // discards the inserted row.
        other.Exec("BEGIN IMMEDIATE; INSERT INTO prefs VALUES('held', 'int', 1)");
        Preferences prefs;
        // Set before Open, which is the call that waits; a small value keeps the test quick.
        prefs.SetLockWait(50);
        std::string error;
        EXPECT_FALSE(prefs.Open(file, &error));
        EXPECT_NE(error.find("another program holds it locked"), std::string::npos) << error;
        EXPECT_FALSE(Files::Exists(file + ".damaged-1")) << "a locked store is not damaged";
        other.Exec("ROLLBACK");
    }
    Preferences prefs;
    ASSERT_TRUE(prefs.Open(file));
    EXPECT_TRUE(prefs.HasKey("key1"));
    RawDb other(file);
    other.Exec("BEGIN IMMEDIATE; INSERT INTO prefs VALUES('held', 'int', 1)");
    prefs.SetInt("Firs", 1);
    EXPECT_FALSE(prefs.Commit()) << "busy now: kept for the next frame, not waited for";
    other.Exec("ROLLBACK");
    // SetInt is not called again, so success here and the value read after reopening show that the
    // refused change was kept.
    EXPECT_TRUE(prefs.Commit());
    prefs.Close();
    ASSERT_TRUE(prefs.Open(file));
    EXPECT_EQ(prefs.GetInt("Firs"), 1);
}

// A stale journal beside a damaged file must not be replayed into the fresh store.
TEST(PreferencesDamage, JournalOfTheDamagedFileGoesWithIt) {
    test::TempFolder dir;
    const std::string file = dir / "preferences.sqlite3";
    WriteBytes(file, "not a database at all");
    WriteBytes(file + "-wal", "stale wal");
    WriteBytes(file + "-shm", "stale shm");
    Preferences prefs;
    ASSERT_TRUE(prefs.Open(file));
    EXPECT_EQ(Files::Read(file + ".damaged-1-wal"), "stale wal");
    // The file may be missing or newly made by SQLite; only the old contents would be wrong.
    EXPECT_NE(Files::Read(file + "-shm"), "stale shm");
}

// SQLite treats a file of zero bytes as a new, empty database, so there is nothing to set aside or
// log.
TEST(PreferencesDamage, EmptyFileIsAnEmptyStoreNotDamage) {
    test::TempFolder dir;
    const std::string file = dir / "preferences.sqlite3";
    WriteBytes(file, "");
    test::LogCapture errors(LogType::Error);
    Preferences prefs;
    ASSERT_TRUE(prefs.Open(file));
    EXPECT_TRUE(errors.lines.empty());
    EXPECT_FALSE(Files::Exists(file + ".damaged-1"));
}

// The folder cannot take the file: a clear error, no crash, nothing moved.
TEST(PreferencesDamage, UnusableFolderFailsWithAMessage) {
    test::TempFolder dir;
    WriteBytes(dir / "plainfile", "x");
    // One parent is a plain file and the other does not exist; Open creates neither.
    const std::string cases[] = {dir / "plainfile/preferences.sqlite3", dir / "missing/preferences.sqlite3"};
    for (const auto& path : cases) {
        SCOPED_TRACE(path);
        Preferences prefs;
        std::string error;
        EXPECT_FALSE(prefs.Open(path, &error));
        EXPECT_FALSE(prefs.IsOpen());
        EXPECT_NE(error.find(path), std::string::npos) << error;
        prefs.SetInt("still", 1);  // usable as a cache, nothing to save to
        EXPECT_EQ(prefs.GetInt("still"), 1);
    }
    EXPECT_EQ(Files::Read(dir / "plainfile"), "x");
}

TEST(PreferencesDamage, ReadOnlyFolderFailsWithAMessage) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    test::TempFolder dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0500), 0);
    Preferences prefs;
    std::string error;
    EXPECT_FALSE(prefs.Open(dir / "preferences.sqlite3", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace ws
