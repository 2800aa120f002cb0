/*
 * Checks the preferences store through its public calls and, where the file itself matters,
 * through a second raw SQLite connection. The fixture gives each test its own folder and an open
 * store; tests set values, read them from memory, then commit or reopen to read them again from
 * disk. Other cases change or lock the file from outside between those steps, and the last ones
 * use the shorthand functions that go through the current store.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "platform/storage/Preferences.h"
#include "StorageTestUtil.h"

namespace ws {
namespace {

// Member order matters: prefs is declared after dir, so it is destroyed first and the store is
// gone before its folder is deleted.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(prefs.Open(File(), &error)) << error; }
    std::string File() const { return dir / "preferences.sqlite3"; }
    // Close commits what is pending, so values read after this call have been through the file. A
    // failed ASSERT here leaves only this helper, and the calling test goes on.
    void Reopen() {
        prefs.Close();
        ASSERT_TRUE(prefs.Open(File(), &error)) << error;
    }

    test::TempFolder dir;
    Preferences prefs;
    std::string error;
};

// Built by appending: GCC 12 warns falsely on `"i" + std::to_string(i)` at -O3.
std::string Key(const char* prefix, size_t i) {
    std::string key = prefix;
    key += std::to_string(i);
    return key;
}

// Compares bytes because == would accept 0.0f for -0.0f and so hide a lost sign.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(PreferencesTest, AbsentKeysReturnTheDefaultGiven) {
    EXPECT_EQ(prefs.GetInt("Firs"), 0);
    EXPECT_EQ(prefs.GetInt("ratePopupCount", 1), 1);
    EXPECT_EQ(prefs.GetFloat("Game Win", -2.5f), -2.5f);
    EXPECT_EQ(prefs.GetString("StartDate", "none"), "none");
    EXPECT_EQ(prefs.GetString("StartDate"), "");
    EXPECT_FALSE(prefs.HasKey("Firs"));
    EXPECT_EQ(prefs.PendingCount(), 0u);
}

// Every value must come back the same before and after a restart.
TEST_F(PreferencesTest, ValuesRoundTripThroughTheCacheAndTheFile) {
    const int ints[] = {0, 1, -1, 60, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()};
    // 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already 16777216 before
    // it is stored. The sum at the end needs all its bits kept, which a short decimal text form
    // could lose.
    const float floats[] = {0.0f, -0.0f, 0.1f, -123.456f, 1e-45f /* denormal */, 3.4028235e38f,
                            -std::numeric_limits<float>::infinity(), 16777217.0f, 0.3f + 0.6f};
    // The string with a zero byte is given its length, 10, since building it from the literal
    // alone would stop after "nul".
    const std::string strings[] = {"", "FF00AA", "Curl1", "with 'quotes'; DROP TABLE prefs; --",
                                   std::string("nul\0inside", 10), "Ünïcødé 🐱", std::string(5000, 'x')};
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        // The default 7 is not among the stored numbers, so a missing key shows up as a mismatch
        // instead of passing as a value.
        for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(prefs.GetInt(Key("i", i), 7), ints[i]);
        for (size_t i = 0; i < std::size(floats); ++i) {
            const float got = prefs.GetFloat(Key("f", i), 7.0f);
            EXPECT_TRUE(SameBits(got, floats[i])) << i << ": " << got << " vs " << floats[i];
        }
        for (size_t i = 0; i < std::size(strings); ++i) EXPECT_EQ(prefs.GetString(Key("s", i)), strings[i]);
        // NaN is never equal to itself, so it is checked apart from the table and only for being
        // NaN, not for its exact bits.
        EXPECT_TRUE(std::isnan(prefs.GetFloat("nan")));
    };
    for (size_t i = 0; i < std::size(ints); ++i) prefs.SetInt(Key("i", i), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) prefs.SetFloat(Key("f", i), floats[i]);
    for (size_t i = 0; i < std::size(strings); ++i) prefs.SetString(Key("s", i), strings[i]);
    prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    check("before commit");
    ASSERT_TRUE(prefs.Commit());
    Reopen();
    check("after restart");
}

TEST_F(PreferencesTest, ReadingWithAnotherTypeReturnsTheDefault) {
    prefs.SetInt("lock", 3);
    prefs.SetFloat("progress", 10.0f);
    prefs.SetString("colour", "00FF00");
    // The first pass reads the values just set; the commit and reopen at its end make the second
    // pass read what was loaded from the file.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "cache" : "file");
        EXPECT_EQ(prefs.GetFloat("lock", -1.0f), -1.0f);
        EXPECT_EQ(prefs.GetString("lock", "d"), "d");
        EXPECT_EQ(prefs.GetInt("progress", -1), -1);
        EXPECT_EQ(prefs.GetString("progress", "d"), "d");
        EXPECT_EQ(prefs.GetInt("colour", -1), -1);
        EXPECT_EQ(prefs.GetFloat("colour", -1.0f), -1.0f);
        EXPECT_TRUE(prefs.HasKey("lock") && prefs.HasKey("progress") && prefs.HasKey("colour"));
        ASSERT_TRUE(prefs.Commit());
        Reopen();
    }
}

TEST_F(PreferencesTest, RewritingWithAnotherTypeReplacesTheValue) {
    prefs.SetInt("k", 5);
    prefs.SetString("k", "five");
    EXPECT_EQ(prefs.GetInt("k", -1), -1);
    EXPECT_EQ(prefs.GetString("k"), "five");
    ASSERT_TRUE(prefs.Commit());
    Reopen();
    EXPECT_EQ(prefs.GetString("k"), "five");
    test::RawDb raw(File());
    // Expects exactly one row, so the string must have replaced the int and not been added beside
    // it. The store's own type name and SQLite's storage class are both checked.
    EXPECT_EQ(raw.Column("SELECT type || ':' || typeof(value) FROM prefs WHERE key = 'k'"),
              std::vector<std::string>{"string:text"});
}

TEST_F(PreferencesTest, KeysAreComparedExactly) {
    const char* keys[] = {"All Tools", "AllTools", "all tools", "All Tools ", " All Tools", "AllToolsV",
                          "Ünïcødé", "Unicode", "猫", ""};
    // Values start at 1 because GetInt gives 0 for an absent key. If two keys were treated as one,
    // the later value would overwrite the earlier and the loop below would catch it.
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) prefs.SetInt(keys[i], i + 1);
    ASSERT_TRUE(prefs.Commit());
    Reopen();
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) EXPECT_EQ(prefs.GetInt(keys[i]), i + 1) << keys[i];
    EXPECT_FALSE(prefs.HasKey("ALL TOOLS"));
    EXPECT_FALSE(prefs.HasKey("All"));
}

TEST_F(PreferencesTest, WritesAreVisibleAtOnceAndReachTheFileOnlyOnCommit) {
    prefs.SetInt("Firs", 1);
    prefs.SetInt("Bronze", 1);
    prefs.SetInt("Bronze", 2);
    EXPECT_EQ(prefs.GetInt("Firs"), 1);
    EXPECT_EQ(prefs.GetInt("Bronze"), 2);
    EXPECT_TRUE(prefs.HasKey("Firs"));
    // Three sets but two keys: the second value for "Bronze" takes the place of the first instead
    // of adding to the count.
    EXPECT_EQ(prefs.PendingCount(), 2u);
    {
        // A separate connection sees only committed rows, so a count of 0 shows that the sets
        // above have not reached the file.
        test::RawDb raw(File());
        EXPECT_EQ(raw.Column("SELECT count(*) FROM prefs"), std::vector<std::string>{"0"});
    }
    ASSERT_TRUE(prefs.Commit());
    EXPECT_EQ(prefs.PendingCount(), 0u);
    EXPECT_TRUE(prefs.Commit());  // nothing pending
    test::RawDb raw(File());
    // Joins each row into one text, so key, type name, storage class and value are compared
    // together; ORDER BY makes the row order fixed.
    EXPECT_EQ(raw.Column("SELECT key || '=' || type || ':' || typeof(value) || ':' || value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"Bronze=int:integer:2", "Firs=int:integer:1"}));
}

TEST_F(PreferencesTest, CloseCommitsAndReopenKeepsEverything) {
    prefs.SetInt("rateus", 1);
    prefs.SetFloat("Hair Colors", 30.0f);
    prefs.SetString("StartDate", "638000000000000000");
    // There is no Commit before this, so the values found after reopening were saved by Close
    // itself.
    prefs.Close();
    EXPECT_FALSE(prefs.IsOpen());
    EXPECT_FALSE(prefs.HasKey("rateus"));
    ASSERT_TRUE(prefs.Open(File(), &error)) << error;
    EXPECT_EQ(prefs.GetInt("rateus"), 1);
    EXPECT_EQ(prefs.GetFloat("Hair Colors"), 30.0f);
    EXPECT_EQ(prefs.GetString("StartDate"), "638000000000000000");
    EXPECT_EQ(prefs.PendingCount(), 0u);
}

TEST_F(PreferencesTest, StoreFileIsInWalMode) {
    // WAL mode is recorded in the database file, so a new connection reports it without having set
    // it.
    test::RawDb raw(File());
    EXPECT_EQ(raw.Column("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

// Outside tools seed the table directly; what they write must read back, what is unreadable is skipped.
TEST_F(PreferencesTest, ValuesSeededFromOutsideAreRead) {
    prefs.Close();
    {
        test::RawDb raw(File());
        // "GoldFree" is a float given as a whole number, and the blob X'414243' holds the bytes of
        // "ABC"; both must be readable. "huge" is above the int32 maximum of 2147483647 and
        // "wrongKind" holds text under an int type, so these are the 2 rows the warning counts.
        raw.Exec("INSERT INTO prefs VALUES ('Firs','int',1), ('Game Win','float',60.5), ('GoldFree','float',20),"
                 "('StartDate','string','638000000000000000'), ('AllToolsV','int',-3),"
                 "('huge','int',4000000000), ('wrongKind','int','seven'), ('blobText','string',X'414243')");
    }
    // Must exist before Open, since the warning is logged while the rows are loaded.
    test::LogCapture warnings(LogType::Warning);
    ASSERT_TRUE(prefs.Open(File(), &error)) << error;
    EXPECT_EQ(prefs.GetInt("Firs"), 1);
    EXPECT_EQ(prefs.GetFloat("Game Win"), 60.5f);
    EXPECT_EQ(prefs.GetFloat("GoldFree"), 20.0f);
    EXPECT_EQ(prefs.GetString("StartDate"), "638000000000000000");
    EXPECT_EQ(prefs.GetInt("AllToolsV"), -3);
    EXPECT_EQ(prefs.GetString("blobText"), "ABC");
    EXPECT_FALSE(prefs.HasKey("huge"));
    EXPECT_FALSE(prefs.HasKey("wrongKind"));
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("ignored 2"), std::string::npos) << warnings.lines[0];
    // Overwriting a skipped row repairs it.
    prefs.SetInt("wrongKind", 7);
    prefs.Close();
    ASSERT_TRUE(prefs.Open(File(), &error));
    EXPECT_EQ(prefs.GetInt("wrongKind"), 7);
}

// Another program holding the write lock makes a commit fail; nothing is lost, the next one saves it all.
TEST_F(PreferencesTest, FailedCommitKeepsWritesForTheNextFrame) {
    prefs.SetInt("Firs", 1);
    ASSERT_TRUE(prefs.Commit());
    test::RawDb raw(File());
    // Takes the write lock at once, without waiting for a first write. WAL lets readers work
    // beside a writer but allows only one writer, so the commits below cannot get in.
    raw.Exec("BEGIN IMMEDIATE");
    prefs.SetInt("Bronze", 2);
    prefs.SetString("StartDate", "1");
    test::LogCapture errors(LogType::Error);
    EXPECT_FALSE(prefs.Commit());
    EXPECT_FALSE(prefs.Commit());
    EXPECT_EQ(errors.lines.size(), 1u) << "one error, not one per frame";
    // "Firs" was committed before the lock was taken, so only "Bronze" and "StartDate" are
    // waiting, and two failed commits have not dropped or doubled them.
    EXPECT_EQ(prefs.PendingCount(), 2u);
    EXPECT_EQ(prefs.GetInt("Bronze"), 2);
    raw.Exec("COMMIT");
    ASSERT_TRUE(prefs.Commit());
    EXPECT_EQ(prefs.PendingCount(), 0u);
    Reopen();
    EXPECT_EQ(prefs.GetInt("Bronze"), 2);
    EXPECT_EQ(prefs.GetString("StartDate"), "1");
}

// A row deleted behind the store's back is written again with the key's next value.
TEST_F(PreferencesTest, RowRemovedFromOutsideIsWrittenAgain) {
    prefs.SetFloat("Game Win", 10.0f);
    ASSERT_TRUE(prefs.Commit());
    {
        test::RawDb raw(File());
        // The open store has already saved this key once and is not told that the row is gone. A
        // write that only updated an existing row would change nothing here.
        raw.Exec("DELETE FROM prefs");
    }
    prefs.SetFloat("Game Win", 20.0f);
    ASSERT_TRUE(prefs.Commit());
    Reopen();
    EXPECT_EQ(prefs.GetFloat("Game Win"), 20.0f);
}

TEST_F(PreferencesTest, InMemoryStoreKeepsValuesWithoutAFile) {
    Preferences mem;
    EXPECT_FALSE(mem.IsOpen());
    mem.OpenInMemory();
    EXPECT_TRUE(mem.IsOpen());
    mem.SetString("a", "b");
    EXPECT_TRUE(mem.Commit());
    EXPECT_EQ(mem.PendingCount(), 0u);
    EXPECT_EQ(mem.GetString("a"), "b");
}

TEST_F(PreferencesTest, ShorthandsUseTheCurrentStore) {
    // The store is registered by plain pointer, so the test sets it back to null below before the
    // fixture destroys prefs.
    Preferences::SetCurrent(&prefs);
    Prefs::SetInt("i", 4);
    Prefs::SetFloat("f", 0.5f);
    Prefs::SetString("s", "t");
    EXPECT_EQ(prefs.GetInt("i"), 4);
    EXPECT_EQ(Prefs::GetInt("i"), 4);
    EXPECT_EQ(Prefs::GetFloat("f"), 0.5f);
    EXPECT_EQ(Prefs::GetString("s"), "t");
    EXPECT_TRUE(Prefs::HasKey("s"));
    EXPECT_EQ(Prefs::GetInt("none", 9), 9);
    Preferences::SetCurrent(nullptr);
    // Without a store the game still runs; nothing lands in the file.
    Prefs::SetInt("orphan", 1);
    // The value can be read back through the shorthand although no store is set, while prefs,
    // still open, must not receive it.
    EXPECT_EQ(Prefs::GetInt("orphan"), 1);
    EXPECT_FALSE(prefs.HasKey("orphan"));
}

TEST_F(PreferencesTest, DestroyedStoreIsNoLongerCurrent) {
    auto other = std::make_unique<Preferences>();
    Preferences::SetCurrent(other.get());
    // Destroying the current store must also clear the registration, otherwise Current would
    // return a pointer to freed memory.
    other.reset();
    EXPECT_EQ(Preferences::Current(), nullptr);
}

}  // namespace
}  // namespace ws
